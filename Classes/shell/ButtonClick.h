#pragma once
// The click every screen's buttons make.

namespace shell {

// The button click, when the music switch is on.
void playClick();

}  // namespace shell
