#pragma once
// The desktop's chip shop: a sandbox in which no money changes hands. A purchase request
// (the host's buyChips and startCoinCarAct) opens a system dialog (in the browser, a dialog
// of the page) offering a few chip packs; choosing one completes the purchase as the host
// reports one (nativePaySuccess), with an order id and a goods id of the sandbox's own;
// cancelling completes nothing. The desktop's dialog runs on a thread of its own, so that
// the game goes on behind it (the broke screen's countdown keeps running); one is open at a
// time. Headless there is no dialog: with an automatic answer every
// request completes at once with that many chips, without one requests go unanswered, as
// with a host that never reports.
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class SandboxShop {
public:
    struct Pack {
        int chips;
        std::string goodsId;
        std::string label;
    };

    // `answer`: the chips every request completes with (--shop-answer), without a dialog.
    // `dialogs`: whether the system dialog may be shown (a window is open).
    SandboxShop(std::optional<int> answer, bool dialogs);

    // A purchase request. A completed purchase is reported at the start of the next frame,
    // on the main thread, as a host reports it.
    void open();

    static const std::vector<Pack>& packs();
    // The id of the n-th order of this process ("sandbox-<time>-<process id>-<n>").
    static std::string nextOrderId();

private:
#ifndef __EMSCRIPTEN__
    // The pack chosen in the dialog, or none when it was cancelled or could not be shown.
    static std::optional<Pack> askForPack();
#endif
    // Reports the purchase on the main thread at the start of its next frame (callable from
    // any thread).
    static void complete(int chips, const std::string& goodsId);

    std::optional<int> answer_;
    bool dialogs_;
};

}  // namespace desktop
