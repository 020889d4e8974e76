#include "SandboxShop.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "HostReports.h"
#ifdef __EMSCRIPTEN__
#include "web/BrowserHost.h"
#endif
#include "engine/Director.h"
#include "engine/Log.h"

namespace desktop {

namespace {

const char* const kTitle = "Sandbox shop - no money changes hands";
const char* const kMessage =
    "This is a sandbox shop for trying the game: no money changes hands and nothing is "
    "charged.\n\nChoose a pack and its chips are added to yours at once.";
#ifndef __EMSCRIPTEN__
const int kCancelId = -1;
// A dialog is up: a second request waits for it to be answered.
std::atomic<bool> dialogOpen{false};
#endif
std::atomic<int> ordersMade{0};

}  // namespace

SandboxShop::SandboxShop(std::optional<int> answer, bool dialogs)
    : answer_(answer), dialogs_(dialogs) {}

const std::vector<SandboxShop::Pack>& SandboxShop::packs() {
    static const std::vector<Pack> kPacks = {
        {500, "sandbox.chips.500", "500 chips"},
        {2000, "sandbox.chips.2000", "2,000 chips"},
        {10000, "sandbox.chips.10000", "10,000 chips"},
    };
    return kPacks;
}

std::string SandboxShop::nextOrderId() {
    // The process id keeps apart the orders of two runs started in the same second: a
    // repeated order id is credited only once.
    return "sandbox-" + std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
           std::to_string(static_cast<long long>(::getpid())) + "-" + std::to_string(++ordersMade);
}

void SandboxShop::open() {
    if (answer_) {
        complete(*answer_, "sandbox.chips." + std::to_string(*answer_));
        return;
    }
    if (!dialogs_) {
        eng::log("sandbox shop: no window to ask in; the purchase request goes unanswered");
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser has no system dialog: the page asks, and answers later.
    std::vector<std::string> labels;
    for (const Pack& pack : packs()) labels.push_back(pack.label);
    web::askInPage(kTitle, kMessage, labels, [](int chosen) {
        if (chosen < 0 || chosen >= static_cast<int>(packs().size())) {
            eng::log("sandbox shop: nothing bought");
            return;
        }
        const Pack& pack = packs()[static_cast<std::size_t>(chosen)];
        complete(pack.chips, pack.goodsId);
    });
#else
    if (dialogOpen.exchange(true)) {
        eng::log("sandbox shop: the dialog is already open");
        return;
    }
    // The thread touches nothing of this object, which may be gone when it is answered.
    std::thread([] {
        if (std::optional<Pack> pack = askForPack()) {
            complete(pack->chips, pack->goodsId);
        } else {
            eng::log("sandbox shop: nothing bought");
        }
        dialogOpen = false;
    }).detach();
#endif
}

#ifndef __EMSCRIPTEN__
std::optional<SandboxShop::Pack> SandboxShop::askForPack() {
    const std::vector<Pack>& offered = packs();
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const Uint32 flags = i == 0 ? Uint32{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT} : 0;
        buttons.push_back({flags, static_cast<int>(i), offered[i].label.c_str()});
    }
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancelId, "Cancel"});
    const SDL_MessageBoxData box = {
        SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
        SDL_GetKeyboardFocus(),
        kTitle,
        kMessage,
        static_cast<int>(buttons.size()),
        buttons.data(),
        nullptr};
    int chosen = kCancelId;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        eng::log("sandbox shop: cannot show the dialog (%s)", SDL_GetError());
        return std::nullopt;
    }
    if (chosen < 0 || chosen >= static_cast<int>(offered.size())) return std::nullopt;
    return offered[static_cast<std::size_t>(chosen)];
}
#endif

void SandboxShop::complete(int chips, const std::string& goodsId) {
    const std::string orderId = nextOrderId();
    eng::Director::getInstance()->runOnMainThread([chips, orderId, goodsId] {
        eng::log("sandbox shop: order %s, %d chips", orderId.c_str(), chips);
        hostReports::paySuccess(chips, orderId, goodsId);
    });
}

}  // namespace desktop
