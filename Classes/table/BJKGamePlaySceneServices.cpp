#include "BJKGamePlaySceneServices.h"

#include <set>

#include "Config.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace tableServices {

namespace {

GameApplication* app() {
    return GameApplication::getInstance();
}

Sound* sound() {
    return app()->getSound();
}

std::string text(const eng::String* s) {
    return s ? s->getString() : std::string();
}

ResourceManager* resources() {
    return ResourceManager::defaultResourceManager();
}

}  // namespace

Config* config() {
    return app()->getConfig();
}

GameStatistics* applicationStatistics() {
    return app()->getGameStatistics();
}

bool isMusicOn() {
    return app()->getisMusicOn();
}

eng::Point itemPosition(const std::string& key) {
    return resources()->getItemPosition(key);
}

std::string pokerCardName(int suit, int rank) {
    return text(resources()->getImageName(ResourceManager::pokerCardKey(suit, rank)));
}

std::string pokerCardBgName() {
    return text(resources()->getImageName("gamepage_card_back_normal"));
}

std::string chipsName(int value) {
    return text(resources()->getImageName(ResourceManager::chipKey(value)));
}

void loadSpriteFrames(const std::string& plist) {
    // An atlas that is missing is tried once, not at every card and chip.
    static std::set<std::string> tried;
    if (!tried.insert(plist).second) return;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
}

eng::Sprite* createSprite(const std::string& frameName) {
    eng::SpriteFrame* frame =
        frameName.empty() ? nullptr
                          : eng::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    eng::Sprite* sprite = frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
    sprite->setAnchorPoint(eng::Point(0.5f, 0.5f));
    return sprite;
}

void playDealCardSound() {
    sound()->playDealCardSound();
}
void playHitSound() {
    sound()->playHitSound();
}
void playSplitSound() {
    sound()->playSplitSound();
}
void playCashDownSound() {
    sound()->playCashDownSound();
}
void playCashBackSound() {
    sound()->playCashBackSound();
}
void playCashWinSound() {
    sound()->playCashWinSound();
}

int saturate(long long value) {
    return Config::saturatingAdd(0, value);
}

}  // namespace tableServices
