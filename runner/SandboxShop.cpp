#include "SandboxShop.h"

#include <unistd.h>

#include <ctime>
#include <utility>

#include "HostReports.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace desktop {

namespace {

const char* const kTitle = "Sandbox shop - no money changes hands";
const char* const kMessage =
    "This is a sandbox shop for trying the game: no money changes hands and nothing is "
    "charged.\n\nChoose a pack and its chips are added to yours at once.";

}  // namespace

SandboxShop::SandboxShop(std::optional<int> answer, AskDialog ask)
    : answer_(answer), ask_(std::move(ask)) {}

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
           std::to_string(static_cast<long long>(::getpid())) + "-" + std::to_string(++orders_);
}

void SandboxShop::open() {
    if (answer_) {
        complete(*answer_, "sandbox.chips." + std::to_string(*answer_));
        return;
    }
    if (!ask_) {
        eng::log("sandbox shop: no window to ask in; the purchase request goes unanswered");
        return;
    }
    std::vector<std::string> labels;
    for (const Pack& pack : packs()) labels.push_back(pack.label);
    ask_(kTitle, kMessage, labels, [this](int chosen) {
        if (chosen < 0 || chosen >= static_cast<int>(packs().size())) {
            eng::log("sandbox shop: nothing bought");
            return;
        }
        const Pack& pack = packs()[static_cast<std::size_t>(chosen)];
        complete(pack.chips, pack.goodsId);
    });
}

void SandboxShop::complete(int chips, const std::string& goodsId) {
    const std::string orderId = nextOrderId();
    eng::log("sandbox shop: order %s, %d chips", orderId.c_str(), chips);
    eng::Director::getInstance()->runOnMainThread(
        [chips, orderId, goodsId] { hostReports::paySuccess(chips, orderId, goodsId); });
}

}  // namespace desktop
