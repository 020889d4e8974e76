/*
 * Implements the pressed, disabled and activated behaviour of menu items. The base class keeps the
 * two state flags and runs the callback; the sprite item answers a state change by choosing which
 * of its child pictures is visible, while the label item recolours or rescales its single child.
 * Both call the base method as well, because the flags live there.
 */
#include "engine/MenuItem.h"

namespace eng {

// ---------------------------------------------------------------- MenuItem

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    item->initWithCallback(callback);
    item->autorelease();
    return item;
}

bool MenuItem::initWithCallback(const Callback& callback) {
    setAnchorPoint(Point(0.5f, 0.5f));
    callback_ = callback;
    return true;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this item (a scene change, a removal).
    RefPtr<MenuItem> keepAlive(this);
    // Run from a copy, since the callback may call setCallback on this same item and replace the
    // function while it is running.
    Callback callback = callback_;
    callback(this);
}

Rect MenuItem::rect() const {
    return boundingBox();
}

// ---------------------------------------------------------------- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    auto* item = new MenuItemSprite();
    item->initWithNormalSprite(normal, selected, disabled, callback);
    item->autorelease();
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback) {
    initWithCallback(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    // The old picture leaves the tree while the slot still holds it; after the reset its pointer
    // would be gone.
    if (slot) removeChild(slot.get(), true);
    slot.reset(image);
    if (image) {
        image->setAnchorPoint(Point(0, 0));
        image->setPosition(Point(0, 0));
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Clearing the picture keeps the last size, and with it the area that rect() reports.
    if (image) setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_.get();
    // Disabled wins over selected. A missing picture falls back to the normal one: enabled and
    // selected without a selected picture still shows normal_.
    if (!enabled_ && disabled_) {
        shown = disabled_.get();
    } else if (enabled_ && selected_ && selectedImage_) {
        shown = selectedImage_.get();
    }
    // Visibility is set on every picture each time, so no earlier choice stays on screen. With no
    // normal picture, shown can be null, and then the others are all hidden.
    for (Node* image : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
        if (image) image->setVisible(image == shown);
    }
}

// ---------------------------------------------------------------- MenuItemLabel

namespace {
constexpr float kSelectedLabelScale = 1.1f;
constexpr Color3B kDisabledLabelColor{126, 126, 126};
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    auto* item = new MenuItemLabel();
    item->initWithCallback(callback);
    item->setLabel(label);
    item->autorelease();
    return item;
}

void MenuItemLabel::setLabel(Node* label) {
    // Setting the same label again must not reach the lines below, which would record a greyed
    // colour or an enlarged scale as the label's own look.
    if (label_.get() == label) return;
    if (label_) removeChild(label_.get(), true);
    label_.reset(label);
    if (!label) return;
    // Recorded before any grey is applied, as the look that unselected() and setEnabled(true) go
    // back to. A colour or scale set directly on the label later is not picked up.
    labelColor_ = label->getColor();
    labelScale_ = label->getScale();
    setContentSize(label->getContentSize());
    // Centred so that the selected look grows around the middle.
    label->setAnchorPoint(Point(0.5f, 0.5f));
    // A label of size 80 by 20 is centred at (40, 10).
    label->setPosition(Point(getContentSize().width / 2, getContentSize().height / 2));
    addChild(label);
    if (!enabled_) label->setColor(kDisabledLabelColor);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // enabled_ still holds the old state here; calling the base method first would make the two
    // always equal and the colour would never change.
    if (enabled_ != enabled && label_)
        label_->setColor(enabled ? labelColor_ : kDisabledLabelColor);
    MenuItem::setEnabled(enabled);
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    // Worked out from the recorded scale, not the current one, so repeated calls do not add up: a
    // label of scale 2 goes to 2.2 and stays there.
    if (label_) label_->setScale(labelScale_ * kSelectedLabelScale);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (label_) label_->setScale(labelScale_);
}

}  // namespace eng
