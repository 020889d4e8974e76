#include "BJKAchItemLayer.h"

#include <string>

#include "ScreenSupport.h"

namespace {

// A badge picture larger than this is scaled down to fit the row's place for it.
const float kBadgeSide = 36;

eng::Sprite* spriteOf(eng::SpriteFrame* frame) {
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
}

}  // namespace

BJKAchItemLayer* BJKAchItemLayer::create(eng::SpriteFrame* badgeFrame, eng::SpriteFrame* grooveDown,
                                         eng::SpriteFrame* grooveUp, float progress, float rowY) {
    auto* layer = new BJKAchItemLayer();
    if (!layer->init(badgeFrame, grooveDown, grooveUp, progress, rowY)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool BJKAchItemLayer::init(eng::SpriteFrame* badgeFrame, eng::SpriteFrame* grooveDown,
                           eng::SpriteFrame* grooveUp, float progress, float rowY) {
    if (!eng::Layer::init()) return false;
    setContentSize(eng::Size(90, 20));
    // NaN and values outside 0..1 (a damaged or overrun counter) show as the nearest end.
    progress_ = progress > 0 ? (progress < 1 ? progress : 1) : 0;
    if (badgeFrame) {
        badgeSprite_ = eng::Sprite::createWithSpriteFrame(badgeFrame);
        const eng::Size& size = badgeSprite_->getContentSize();
        const float side = size.width > size.height ? size.width : size.height;
        if (side > kBadgeSide) badgeSprite_->setScale(kBadgeSide / side);
        badgeSprite_->setPosition(
            eng::Point(shell::itemPosition("achievements_layer_won_icon").x, rowY));
        addChild(badgeSprite_);
        return true;
    }
    const int percent = static_cast<int>(progress_ * 100);
    percentLabel_ = eng::LabelTTF::create(std::to_string(percent) + "%", "Arial", 20);
    percentLabel_->setColor(eng::Color3B(95, 244, 211));
    percentLabel_->setAnchorPoint(eng::Point(1, 0.5f));
    percentLabel_->setPosition(
        eng::Point(shell::itemPosition("achievements_layer_precent_num").x - 15, rowY));
    addChild(percentLabel_);

    grooveSprite_ = spriteOf(grooveDown);
    grooveSprite_->setPosition(
        eng::Point(shell::itemPosition("achievements_layer_precent_icon").x, rowY));
    addChild(grooveSprite_);

    fillSprite_ = spriteOf(grooveUp);
    const float grooveLeft = grooveSprite_->getPositionX() - grooveSprite_->getContentSize().width *
                                                                 grooveSprite_->getAnchorPoint().x;
    fillSprite_->setAnchorPoint(eng::Point(0, 0.5f));
    fillSprite_->setPosition(eng::Point(grooveLeft, rowY));
    fillSprite_->setScaleX(progress_);
    addChild(fillSprite_);
    return true;
}
