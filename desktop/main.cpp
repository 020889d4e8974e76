// The desktop runner: the game in a window, or headless for tests and bots. The window's
// frames run at a fixed 60 Hz of game time; the sandbox shop asks in a system dialog.
#include <SDL.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "RunnerMain.h"
#include "engine/Log.h"

namespace {

// A system dialog over the focused window; it blocks until the player answers, so `chosen`
// runs before this returns.
void askInSystemDialog(const std::string& title, const std::string& text,
                       const std::vector<std::string>& labels, std::function<void(int)> chosen) {
    const int cancelId = -1;
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Uint32 flags = i == 0 ? Uint32{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT} : 0;
        buttons.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, cancelId, "Cancel"});
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        SDL_GetKeyboardFocus(),
        title.c_str(),
        text.c_str(),
        static_cast<int>(buttons.size()),
        buttons.data(),
        nullptr};
    int answer = cancelId;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        eng::log("cannot show the dialog (%s)", SDL_GetError());
        answer = cancelId;
    }
    chosen(answer);
}

}  // namespace

int main(int argc, char** argv) {
    return desktop::runnerMain(argc, argv, desktop::runWindowAt60Hz, askInSystemDialog);
}
