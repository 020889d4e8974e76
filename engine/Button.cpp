#include "engine/Button.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace eng {

Button* Button::create() {
    auto* button = new Button();
    button->init();
    button->autorelease();
    return button;
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

bool Button::init() {
    setAnchorPoint(Point(0.5f, 0.5f));
    listener_.reset(TouchListener::create());
    listener_->swallowTouches = true;
    listener_->onTouchBegan = [this](Touch* touch) {
        if (!touchEnabled_ || !enabled_ || tracking_ || !isVisibleInTree() || !hit(touch)) {
            return false;
        }
        tracking_ = true;
        highlighted_ = true;
        updateLook();
        send(TouchEventType::BEGAN);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch) {
        if (!tracking_) return;
        highlighted_ = hit(touch);
        updateLook();
        send(TouchEventType::MOVED);
    };
    listener_->onTouchEnded = [this](Touch* touch) {
        if (!tracking_) return;
        bool inside = hit(touch);
        releaseTouch();
        send(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    };
    listener_->onTouchCancelled = [this](Touch*) {
        if (!tracking_) return;
        releaseTouch();
        send(TouchEventType::CANCELED);
    };
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    setImage(normal_, name, type);
    setContentSize(normal_ ? normal_->getContentSize() : Size());
    // Pictures sit centred, so that pictures of different sizes share a middle.
    for (Node* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image)
            image->setPosition(Point(getContentSize().width / 2, getContentSize().height / 2));
    }
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    setImage(pressed_, name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    setImage(disabled_, name, type);
}

void Button::setImage(RefPtr<Node>& slot, const std::string& name, TextureResType type) {
    if (slot) removeChild(slot.get(), true);
    slot.reset();
    if (!name.empty()) {
        Sprite* sprite = nullptr;
        if (type == TextureResType::Plist) {
            if (SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name)) {
                sprite = Sprite::createWithSpriteFrame(frame);
            }
        } else if (Texture2D* texture = TextureCache::getInstance()->addImage(name)) {
            sprite = Sprite::createWithTexture(texture);
        }
        if (sprite) {
            sprite->setAnchorPoint(Point(0.5f, 0.5f));
            sprite->setPosition(Point(getContentSize().width / 2, getContentSize().height / 2));
            addChild(sprite);
            slot.reset(sprite);
        } else {
            log("Button: no picture '%s'", name.c_str());
        }
    }
    updateLook();
}

void Button::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) releaseTouch();
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) releaseTouch();
    updateLook();
}

void Button::setBright(bool bright) {
    bright_ = bright;
    updateLook();
}

void Button::updateLook() {
    Node* shown = normal_.get();
    if ((!enabled_ || !bright_) && disabled_) {
        shown = disabled_.get();
    } else if (enabled_ && bright_ && highlighted_ && pressed_) {
        shown = pressed_.get();
    }
    for (Node* image : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

bool Button::hit(const Touch* touch) const {
    Point local = convertTouchToNodeSpace(touch);
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(local);
}

void Button::send(TouchEventType type) {
    if (!eventListener_) return;
    // The listener may drop the last other reference to the button.
    RefPtr<Button> keepAlive(this);
    TouchEventListener listener = eventListener_;
    listener(this, type);
}

void Button::releaseTouch() {
    tracking_ = false;
    highlighted_ = false;
    updateLook();
}

void Button::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTouchListener(listener_.get(), this);
}

void Button::onExit() {
    releaseTouch();
    Director::getInstance()->getTouchDispatcher()->removeListener(listener_.get());
    Node::onExit();
}

}  // namespace eng
