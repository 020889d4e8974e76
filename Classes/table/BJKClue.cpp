#include "BJKClue.h"

#include <algorithm>
#include <initializer_list>

#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "ResourceManager.h"

namespace {

uint8_t opacityByte(int alpha) {
    return static_cast<uint8_t>(std::clamp(alpha, 0, 255));
}

}  // namespace

BJKClue::BJKClue() {
    initFields(CLUE_ANIMATION_NONE, false, eng::Point(), 0, 0);
    labelFontSize = 10;
}

BJKClue::BJKClue(CLUE_FONT font, CLUE_ANIMATION_TYPE animation, bool active,
                 const std::string& text, const eng::Point& position, int opacity, int rotation,
                 int fontSize) {
    initFields(animation, active, position, opacity, rotation);
    typeShow = CLUE_TYPE_SHOW_TEXT;
    labelFontSize = fontSize;
    std::string name = fontName(font);
    setgameFontSelect(eng::String::create(name));
    setclueString(eng::String::create(text));
    eng::String* fontFile = ResourceManager::defaultResourceManager()->getImageName(name);
    setclueLabelTTF(eng::LabelBMFont::create(text, fontFile ? fontFile->getString() : name));
    applyToNode();
    refresh();
}

BJKClue::BJKClue(const std::string& frameName, CLUE_ANIMATION_TYPE animation, bool active,
                 const eng::Point& position, int opacity, int rotation) {
    initFields(animation, active, position, opacity, rotation);
    typeShow = CLUE_TYPE_SHOW_SPRITE;
    setclueTextureStr(eng::String::create(frameName));
    setclueSprite(eng::Sprite::createWithSpriteFrameName(frameName));
    applyToNode();
    refresh();
}

BJKClue::~BJKClue() {
    setclueString(nullptr);
    setclueLabelTTF(nullptr);
    setclueSprite(nullptr);
    setgameFontSelect(nullptr);
    setclueTextureStr(nullptr);
}

BJKClue* BJKClue::create(CLUE_FONT font, CLUE_ANIMATION_TYPE animation, bool active,
                         const std::string& text, const eng::Point& position, int opacity,
                         int rotation, int fontSize) {
    auto* clue = new BJKClue(font, animation, active, text, position, opacity, rotation, fontSize);
    clue->autorelease();
    return clue;
}

BJKClue* BJKClue::create(const std::string& frameName, CLUE_ANIMATION_TYPE animation, bool active,
                         const eng::Point& position, int opacity, int rotation) {
    auto* clue = new BJKClue(frameName, animation, active, position, opacity, rotation);
    clue->autorelease();
    return clue;
}

void BJKClue::initFields(CLUE_ANIMATION_TYPE animation, bool active, const eng::Point& position,
                         int opacity, int rotation) {
    clueAnimationType = animation;
    isActive = active;
    position_Now = position;
    position_Target = position;
    alpha_Now = opacity;
    m_rotation = static_cast<float>(rotation);
    clueDelay = 0;
}

std::string BJKClue::fontName(int font) {
    switch (font) {
        case CLUE_FONT_BRUSHSCI28:
        case CLUE_FONT_BRUSHSCI28_3:
        case CLUE_FONT_BRUSHSCI28_4:
            return "font_BRUSHSCI28";
        case CLUE_FONT_BOOKOS19:
            return "font_BOOKOS19";
        case CLUE_FONT_BRUSHSCI34:
            return "font_BRUSHSCI34";
        default:
            return "Mark Felt";
    }
}

eng::Node* BJKClue::node() const {
    if (typeShow == CLUE_TYPE_SHOW_TEXT) return clueLabelTTF;
    if (typeShow == CLUE_TYPE_SHOW_SPRITE) return clueSprite;
    return nullptr;
}

void BJKClue::applyToNode() {
    eng::Node* n = node();
    if (!n) return;
    n->setOpacity(opacityByte(alpha_Now));
    n->setRotation(m_rotation);
    n->setPosition(position_Now);
}

void BJKClue::intialClue() {
    switch (clueAnimationType) {
        case CLUE_ANIMATION_MOVE:
        case CLUE_ANIMATION_PLACED:
            isActive = false;
            position_Now = position_Intial;
            break;
        case CLUE_ANIMATION_FADE:
        case CLUE_ANIMATION_FLASH:
            isActive = false;
            alpha_Now = 0;
            break;
        case CLUE_ANIMATION_FLASH_DELAYED:
            isActive = false;
            alpha_Now = 0;
            clueDelay = tableServices::config()->getClueDelay();
            break;
        case CLUE_ANIMATION_FADE_DELAYED:
            isActive = false;
            alpha_Now = 0;
            clueDelay = tableServices::config()->getClueTapsToBet_Delay();
            break;
        default:
            break;
    }
    if (typeShow == CLUE_TYPE_SHOW_TEXT && clueLabelTTF) {
        clueLabelTTF->setString(clueString ? clueString->getString() : std::string());
    }
    applyToNode();
    refresh();
}

void BJKClue::refresh() {
    eng::Node* n = node();
    if (!n) return;
    m_width = static_cast<int>(n->getContentSize().width);
    m_height = static_cast<int>(n->getContentSize().height);
}

void BJKClue::update(float) {
    if (!isActive) return;
    // A delay of d frames lets the cue animate first on the d-th update.
    clueDelay = clueDelay >= 2 ? clueDelay - 1 : 0;
    if (clueDelay != 0) return;
    refresh();
    switch (clueAnimationType) {
        case CLUE_ANIMATION_MOVE:
            moveStep();
            break;
        case CLUE_ANIMATION_FADE:
        case CLUE_ANIMATION_FADE_DELAYED:
            fadeStep();
            break;
        case CLUE_ANIMATION_FLASH_DELAYED:
        case CLUE_ANIMATION_FLASH:
            flashStep();
            break;
        default:
            break;
    }
}

void BJKClue::moveStep() {
    if (position_Now != position_Target) {
        eng::Point delta = position_Target - position_Now;
        float distance = delta.length();
        float speed = tableServices::config()->getClueMoveSpeed_Slow();
        radius_target = distance;
        // Within one step the cue lands exactly, so that it can match position_Over.
        if (distance <= speed) {
            position_Now = position_Target;
            radius_target = 0;
        } else {
            position_Now += delta * (speed / distance);
        }
    }
    if (position_Now == position_Over) isActive = false;
}

void BJKClue::fadeStep() {
    int speed = tableServices::config()->getClueAlphaSpeed_Fast();
    if (alpha_Now < alpha_Target) {
        alpha_Now = std::min(alpha_Now + speed, alpha_Target);
    } else if (alpha_Now > alpha_Target) {
        alpha_Now = std::max(alpha_Now - speed, alpha_Target);
    }
    if (alpha_Now < 0) isActive = false;
}

void BJKClue::flashStep() {
    if (alpha_Direction != 1 && alpha_Direction != -1) alpha_Direction = 1;
    alpha_Now += alpha_Direction * tableServices::config()->getClueAlphaSpeed_Flash();
    if (alpha_Now > 255) {
        alpha_Now = 255;
        alpha_Direction = -1;
    } else if (alpha_Now <= kFlashLowest) {
        alpha_Now = kFlashLowest;
        alpha_Direction = 1;
    }
}

void BJKClue::draw(float) {
    if (isActive) applyToNode();
}

void BJKClue::show() {
    isActive = true;
    alpha_Target = 255;
}

void BJKClue::fadeOut() {
    alpha_Target = 0;
}

void BJKClue::switchOff() {
    if (eng::Node* n = node()) n->setOpacity(0);
    isActive = false;
}

bool BJKClue::isSeenAt(const eng::Point& point) const {
    eng::Node* n = node();
    if (!isActive || !n || !n->isVisible() || (alpha_Now <= 0 && alpha_Target <= 0)) return false;
    return n->boundingBox().containsPoint(point);
}

void BJKClue::changeText(const std::string& text) {
    if (clueString && clueString->getString() == text) return;
    setclueString(eng::String::create(text));
    if (clueLabelTTF) clueLabelTTF->setString(text);
}

void BJKClue::changePicture(const std::string& frameName) {
    if (!clueSprite || frameName.empty() ||
        (clueTextureStr && clueTextureStr->getString() == frameName))
        return;
    setclueTextureStr(eng::String::create(frameName));
    clueSprite->setSpriteFrame(frameName);
    refresh();
}

void BJKClue::addToSuperNode(eng::Node* parent) {
    eng::Node* n = node();
    if (parent && n) parent->addChild(n);
}

void BJKClue::addToSuperNode(eng::Node* parent, int z) {
    eng::Node* n = node();
    if (parent && n) parent->addChild(n, z);
}

void BJKClue::addToSuperNode(eng::Node* parent, int z, int tag) {
    eng::Node* n = node();
    if (parent && n) parent->addChild(n, z, tag);
}

void BJKClue::removeFromSuperNode(eng::Node* parent, bool cleanup) {
    eng::Node* n = node();
    if (parent && n) parent->removeChild(n, cleanup);
}

void BJKClue::minBetsNoticeUpdate(BJKClue* sign, BJKClue* number, bool isShown, int& framesLeft,
                                  int minBet, float dt) {
    if (!sign || !number) return;
    if (isShown && framesLeft > 0) {
        sign->show();
        number->show();
        number->changeText(std::to_string(minBet));
        framesLeft = std::max(framesLeft - 1, 0);
    } else {
        for (BJKClue* clue : {sign, number}) {
            clue->setalpha_Now(0);
            clue->switchOff();
        }
    }
    sign->update(dt);
    number->update(dt);
}
