#pragma once
// The runner's side of the web page (web build only): frames from the browser's main loop,
// the data directory kept in IndexedDB (web/pre.js loads it before main runs) and the page's
// visibility as the app's background and foreground.
#include <functional>
#include <string>
#include <vector>

namespace web {

// Runs `start` alone in the browser's first animation frame, then `frame` from the next ones,
// as often as 60 Hz game time asks (a faster display's extra animation frames run none, a
// late one catches up a few), until it returns false; then `finish` runs. Never returns:
// main's objects stay alive for the page.
[[noreturn]] void runMainLoop(std::function<void()> start, std::function<bool()> frame,
                              std::function<void()> finish);

// `handler(false)` when the page is hidden or left, `handler(true)` when it is shown again.
// The browser runs no frames while a page is hidden, so this is called outside them.
void setVisibilityHandler(std::function<void(bool visible)> handler);

// Writes `dataDir` back to IndexedDB when its files changed since the last write: called
// after each frame and after going to the background, so a checkpoint is kept as soon as it
// is taken.
void saveDataIfChanged(const std::string& dataDir);

// Asks in a dialog of the page, with one button per label and a Cancel button, and returns
// at once; `chosen` runs later, on the main thread, with the label's index, or -1 when the
// player cancelled. A new question replaces an unanswered one.
void askInPage(const std::string& title, const std::string& text,
               const std::vector<std::string>& labels, std::function<void(int chosen)> chosen);

}  // namespace web
