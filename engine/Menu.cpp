/*
 * Turns touches into selection and activation of the child items. init builds one listener whose
 * callbacks find the item under the touch with itemForTouch and hand the result to select, which
 * keeps the selected() and unselected() calls paired. onEnter registers that listener with the
 * dispatcher; onExit clears the selection and removes it.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Touch.h"

namespace eng {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(std::initializer_list<MenuItem*> items) {
    auto* menu = new Menu();
    menu->init();
    for (MenuItem* item : items) {
        if (item) menu->addChild(item);
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    setPosition(Point(0, 0));

    listener_.reset(TouchListener::create());
    listener_->swallowTouches = true;
    listener_->onTouchBegan = [this](Touch* touch) {
        if (!enabled_ || !isVisibleInTree()) return false;
        MenuItem* item = itemForTouch(touch);
        if (!item) return false;
        select(item);
        return true;
    };
    listener_->onTouchMoved = [this](Touch* touch) { select(itemForTouch(touch)); };
    listener_->onTouchEnded = [this](Touch* touch) {
        // The reference keeps the item alive through unselected() and its callback. The comparison
        // has to come before select(nullptr), which clears selectedItem_.
        RefPtr<MenuItem> item(itemForTouch(touch));
        bool onSelected = item && item.get() == selectedItem_.get();
        select(nullptr);
        if (onSelected) item->activate();
    };
    listener_->onTouchCancelled = [this](Touch*) { select(nullptr); };
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) select(nullptr);
}

void Menu::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTouchListener(listener_.get(), this);
}

void Menu::onExit() {
    select(nullptr);
    Director::getInstance()->getTouchDispatcher()->removeListener(listener_.get());
    Node::onExit();
}

MenuItem* Menu::itemForTouch(const Touch* touch) const {
    Point local = convertTouchToNodeSpace(touch);
    const auto& children = getChildren();
    // getChildren runs from back to front, so the reverse walk meets the front-most item first. An
    // item's rect() is in its parent's space, which is this menu's own, hence the converted point.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Repeated moves within one item stop here, so the pressed look changes only when the item
    // does.
    if (selectedItem_ == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset(item);
    if (item) item->selected();
}

}  // namespace eng
