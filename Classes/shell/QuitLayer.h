#pragma once
// The exit confirmation over the home menu: exit ends the game; cancel or the back key close
// it; the try button, or a touch on the promoted app's picture, closes it and opens that
// app's store page. Whoever opened it hears of the closing through its delegate.
#include "engine/Layer.h"
#include "engine/Touch.h"

namespace eng {
class MenuItem;
class Sprite;
}  // namespace eng
class QuitLayer;

class QuitLayerDelegate {
public:
    virtual ~QuitLayerDelegate() = default;
    // The layer has left its parent; it lives on until the end of the frame.
    virtual void quitLayerDidDissmiss(QuitLayer* quitLayer) { (void)quitLayer; }
};

class QuitLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(QuitLayer)
    bool init() override;

    void setDelegate(QuitLayerDelegate* delegate) { delegate_ = delegate; }
    QuitLayerDelegate* getDelegate() const { return delegate_; }

    // Button callbacks.
    void exitOkPress(eng::Ref* sender);
    void exitCancelPress(eng::Ref* sender);
    void downPress(eng::Ref* sender);
    bool onTouchBegan(eng::Touch* touch) override;
    void keyBackClicked() override;

    eng::Sprite* getpromoSprite() const { return promoSprite_; }
    eng::MenuItem* getexitItem() const { return exitItem_; }
    eng::MenuItem* getcancelItem() const { return cancelItem_; }
    eng::MenuItem* gettryItem() const { return tryItem_; }

protected:
    QuitLayer() = default;

private:
    // Takes the layer out of its parent, keeping it alive to the end of the frame (its own
    // callbacks are still running), then tells the delegate.
    void dismiss();
    void openPromotedApp();

    QuitLayerDelegate* delegate_ = nullptr;  // not owned
    // Nodes of the layer's own tree.
    eng::Sprite* promoSprite_ = nullptr;
    eng::MenuItem* exitItem_ = nullptr;
    eng::MenuItem* cancelItem_ = nullptr;
    eng::MenuItem* tryItem_ = nullptr;
    eng::RefPtr<eng::KeyListener> keyListener_;
};
