#pragma once
// A menu: a full-screen node at (0, 0) that holds menu items and handles the touches on them.
//
// While it is on screen it has its own swallowing touch listener. A touch that begins on an
// enabled, visible item (the front-most when items overlap) is claimed and selects that item;
// moving selects whichever item is under the touch (or none); releasing on the selected item
// activates it. A disabled menu, or a touch on no item, leaves the touch to what is behind.
#include <initializer_list>

#include "engine/MenuItem.h"
#include "engine/Node.h"

namespace eng {

class TouchListener;

class Menu : public Node {
public:
    static Menu* create();
    // The items are added in order; null entries are ignored.
    static Menu* createWithItems(std::initializer_list<MenuItem*> items);
    bool init() override;

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The item a touch is currently on, or null.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;
    // The front-most enabled, visible item under the touch location, or null.
    MenuItem* itemForTouch(const class Touch* touch) const;
    void select(MenuItem* item);

    bool enabled_ = true;
    RefPtr<MenuItem> selectedItem_;
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
