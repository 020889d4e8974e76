#pragma once
// A full-screen node that can take touches and the back key through virtual handlers, and
// a layer that draws a solid colour.
#include "engine/Node.h"
#include "engine/Touch.h"

namespace eng {

class Layer : public Node {
public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;

    // Registers (or removes) a one-by-one touch listener calling the onTouch handlers. It may
    // be enabled before the layer runs; it delivers once the layer is running and visible.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_.get() != nullptr; }
    // Whether a claimed touch is hidden from what lies behind (default true).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers (or removes) a listener calling keyBackClicked on the back key.
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keyListener_.get() != nullptr; }

    // Return true to claim the touch (and get its moved/ended/cancelled events).
    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }
    virtual void keyBackClicked() {}

    // Cleanup removes the listeners, so touch and keypad read as disabled afterwards.
    void cleanup() override;

protected:
    Layer() = default;

private:
    RefPtr<TouchListener> touchListener_;
    RefPtr<KeyListener> keyListener_;
    bool swallowsTouches_ = true;
};

// Draws its content rectangle in its colour and displayed opacity.
class LayerColor : public Layer {
public:
    ENG_CREATE_FUNC(LayerColor)
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    void draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) override;

protected:
    LayerColor() = default;
};

}  // namespace eng
