#pragma once
// What the statistics, achievement and training screens ask of the application: the button
// click, resource names and item positions.
#include <functional>
#include <string>

#include "engine/Geometry.h"

namespace eng {
class Ref;
}

namespace screenSupport {

// The button-click sound, when music is on.
void playClick();
// Leaves a screen through `next` once: `leaving` keeps a second press from acting before the
// scene has changed, and is cleared again when `next` could not change it. A button
// (`sender` set) clicks; the back key (no sender) does not.
void leave(bool& leaving, eng::Ref* sender, const std::function<void()>& next);
// The picture behind a resource key; "" (logged) when the table has none.
std::string imageName(const std::string& key);
// An item position; (0, 0) when the table has none.
eng::Point itemPosition(const std::string& key);

}  // namespace screenSupport
