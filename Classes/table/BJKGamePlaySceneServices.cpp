#include "BJKGamePlaySceneServices.h"

#include <set>
#include <utility>

#include "Config.h"
#include "GameStatistics.h"
#include "ResourceManager.h"
#include "ScreenSupport.h"
#include "Sound.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

TableServices*& installed() {
    static TableServices* services = nullptr;
    return services;
}

}  // namespace

TableServices* TableServices::current() {
    return installed();
}

void TableServices::install(TableServices* services) {
    installed() = services;
}

namespace tableServices {

namespace {

Sound* sound() {
    return TableServices::current()->sound();
}

ResourceManager* resources() {
    return ResourceManager::defaultResourceManager();
}

}  // namespace

Config* config() {
    return TableServices::current()->config();
}

GameStatistics* applicationStatistics() {
    return TableServices::current()->statistics();
}

bool isMusicOn() {
    return TableServices::current()->isMusicOn();
}

eng::Point itemPosition(const std::string& key) {
    return resources()->getItemPosition(key);
}

std::string pokerCardName(int suit, int rank) {
    return shell::imageName(ResourceManager::pokerCardKey(suit, rank));
}

std::string pokerCardBgName() {
    return shell::imageName("gamepage_card_back_normal");
}

std::string chipsName(int value) {
    return shell::imageName(ResourceManager::chipKey(value));
}

void loadSpriteFrames(const std::string& plist) {
    // An atlas let go since it was loaded is loaded again. One that is missing or damaged is
    // tried once where it was looked for (where the asset folders of the time find it, if at
    // all), not at every card and chip; asset folders set later are looked in afresh.
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (cache->isSpriteFramesWithFileLoaded(plist)) return;
    static std::set<std::pair<std::string, std::string>> failed;
    const auto tried =
        std::make_pair(plist, eng::FileUtils::getInstance()->fullPathForFilename(plist));
    if (failed.count(tried)) return;
    if (!cache->addSpriteFramesWithFile(plist)) failed.insert(tried);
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

int64_t nowSeconds() {
    return eng::Clock::shared()->now().seconds;
}

int saturate(long long value) {
    return Config::saturatingAdd(0, value);
}

}  // namespace tableServices
