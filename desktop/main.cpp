// The desktop runner: the game in a window, or headless for tests and bots. The window's
// frames run at a fixed 60 Hz of game time; the sandbox shop asks in a system dialog.
#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RunnerMain.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace {

const int kCancelId = -1;
// A dialog is up: a second question is answered as cancelled.
std::atomic<bool> dialogOpen{false};

// The system dialog, over the focused window; it returns when the player answers.
int showSystemDialog(const std::string& title, const std::string& text,
                     const std::vector<std::string>& labels) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Uint32 flags = i == 0 ? Uint32{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT} : 0;
        buttons.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelId, "Cancel"});
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        SDL_GetKeyboardFocus(),
        title.c_str(),
        text.c_str(),
        static_cast<int>(buttons.size()),
        buttons.data(),
        nullptr};
    int answer = kCancelId;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        eng::log("cannot show the dialog (%s)", SDL_GetError());
        answer = kCancelId;
    }
    return answer;
}

// Asks in a system dialog on a thread of its own, so that the game's frames go on behind it
// (the broke screen's countdown keeps running); `chosen` runs on the main thread at the start
// of the frame after the answer.
void askInSystemDialog(const std::string& title, const std::string& text,
                       const std::vector<std::string>& labels, std::function<void(int)> chosen) {
    if (dialogOpen.exchange(true)) {
        eng::log("the dialog is already open");
        chosen(kCancelId);
        return;
    }
    std::thread([title, text, labels, chosen = std::move(chosen)] {
        const int answer = showSystemDialog(title, text, labels);
        dialogOpen = false;
        eng::Director::getInstance()->runOnMainThread([chosen, answer] { chosen(answer); });
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    return desktop::runnerMain(argc, argv, desktop::runWindowAt60Hz, askInSystemDialog);
}
