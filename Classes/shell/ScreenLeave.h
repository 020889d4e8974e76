#pragma once
// Leaving a statistics or training screen by one of its buttons or by the back key.
#include <functional>

namespace eng {
class Ref;
}

// Leaves through `next` once: `busy` keeps a second press from acting before the scene has
// changed, and is cleared again when `next` could not change it. A button (`sender` set)
// clicks; the back key (no sender) does not.
void leaveScreen(bool& busy, eng::Ref* sender, const std::function<void()>& next);
