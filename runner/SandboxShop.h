#pragma once
// The desktop's chip shop: a sandbox in which no money changes hands. A purchase request
// (the host's buyChips and startCoinCarAct) opens a dialog offering a few chip packs, asked
// the way the host running the shop gives (a system dialog on the desktop, a dialog of the
// page in the browser); choosing one completes the purchase as the host reports one
// (nativePaySuccess), with an order id and a goods id of the sandbox's own; cancelling
// completes nothing. Headless there is no dialog: with an automatic answer every request
// completes at once with that many chips, without one requests go unanswered, as with a host
// that never reports.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// Asks `text` under `title` with one button per label and a Cancel button; `chosen` runs on
// the main thread, at once or later, with the label's index, or -1 when the player cancelled
// or the question could not be shown.
using AskDialog =
    std::function<void(const std::string& title, const std::string& text,
                       const std::vector<std::string>& labels, std::function<void(int)> chosen)>;

class SandboxShop {
public:
    struct Pack {
        int chips;
        std::string goodsId;
        std::string label;
    };

    // `answer`: the chips every request completes with (--shop-answer), without a dialog.
    // `ask`: how to ask the player, or empty when no dialog may be shown (no window is open).
    SandboxShop(std::optional<int> answer, AskDialog ask);

    // A purchase request. A completed purchase is reported at the start of the next frame,
    // on the main thread, as a host reports it.
    void open();

    static const std::vector<Pack>& packs();
    // The id of the n-th order of this process ("sandbox-<time>-<process id>-<n>").
    std::string nextOrderId();

private:
    void complete(int chips, const std::string& goodsId);

    std::optional<int> answer_;
    AskDialog ask_;
    int orders_ = 0;
};

}  // namespace desktop
