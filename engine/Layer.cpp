/*
 * Connects a layer's virtual touch and back-key handlers to listeners held by the director's
 * dispatcher, and draws a plain rectangle for the colour variant. The listener pointer doubles as
 * the enabled flag: enabling creates and registers a listener, disabling removes and drops it. The
 * swallow setting is kept apart from the listener and copied into each new one, so it may be set
 * before or after touches are enabled.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Touch.h"

namespace eng {

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) return;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!enabled) {
        dispatcher->removeListener(touchListener_.get());
        touchListener_.reset();
        return;
    }
    touchListener_.reset(TouchListener::create());
    touchListener_->swallowTouches = swallowsTouches_;
    // The callbacks hold a raw `this`, so the listener must not fire once the layer is gone. The
    // calls are virtual and reach subclass overrides.
    touchListener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    touchListener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    touchListener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    touchListener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    dispatcher->addTouchListener(touchListener_.get(), this);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    if (touchListener_) touchListener_->swallowTouches = swallows;
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == isKeypadEnabled()) return;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    if (!enabled) {
        dispatcher->removeListener(keyListener_.get());
        keyListener_.reset();
        return;
    }
    keyListener_.reset(KeyListener::create());
    keyListener_->onBackKey = [this] { keyBackClicked(); };
    dispatcher->addKeyListener(keyListener_.get(), this);
}

// After this a later setTouchEnabled(true) builds a fresh listener instead of returning early.
void Layer::cleanup() {
    Node::cleanup();
    touchListener_.reset();
    keyListener_.reset();
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = create();
    if (layer) {
        layer->setColor(Color3B(color.r, color.g, color.b));
        layer->setOpacity(color.a);
    }
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = create(color);
    if (layer) layer->setContentSize(Size(width, height));
    return layer;
}

void LayerColor::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) {
    // With a null texture the coordinates carry no meaning, so all four corners stay zero.
    static const float kNoTexture[4][2] = {};
    const Size& size = getContentSize();
    list.addRect(nullptr, Rect(0, 0, size.width, size.height), kNoTexture, transform,
                 Color4B(color_.r, color_.g, color_.b, opacity));
}

}  // namespace eng
