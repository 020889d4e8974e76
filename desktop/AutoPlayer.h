#pragma once
// A bot that plays hands at the table through touches only, as a person would: it taps cash
// chips onto the bet, taps Deal, follows the strategy hint for every decision, lets the
// insurance offer time out and closes each result overlay with a tap. It writes one line
// per hand and a summary, with nothing in them that differs between runs of the same seed.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace eng {
class Scene;
}
class BJKBrokeLayer;
class BJKChip;
class BJKGamePlayScene;
class BJKGamePlayer;

namespace desktop {

// Opens the table in normal play at the casino the statistics hold and makes it the running
// scene (replacing any other). Returns the scene.
eng::Scene* openTableInNormalPlay();

// What a player would touch at the table, found from its nodes; the bot and the desktop keys
// touch through these.
// The table of the running scene, if it is one.
BJKGamePlayScene* runningTable();
// A touch that begins and ends at one point.
void tapAt(const eng::Point& at);
// Where a tap closes the result overlay or the first-play help (they take every touch).
extern const eng::Point kOverlayTap;
// The cash chip a touch at `point` would reach: the chips are offered the touch from the top
// of the stack down and the first one under the point that is at rest takes it.
BJKChip* cashChipTaking(BJKGamePlayer* user, const eng::Point& point);
// A point on a chip of `value` that no other chip covers, if there is one.
std::optional<eng::Point> pointOnChipOf(BJKGamePlayer* user, int value);
// A point of the hit area clear of the buttons and of the current hand's cards.
eng::Point hitPoint(BJKGamePlayScene* table);

class AutoPlayer {
public:
    // Plays `hands` hands betting `bet` (default: the table's minimum, 1 where there is
    // none), writing its lines to `out`.
    AutoPlayer(int hands, std::optional<int> bet, std::ostream& out);
    AutoPlayer(int hands, std::optional<int> bet);
    // A run that ends before the bot has stopped (the runner's frame limit, a closed window)
    // still gets its summary line.
    ~AutoPlayer();

    // Called once per frame before the frame runs. Opens the table on the first call when
    // none is running. False once the hands are played and the back button tapped, or when
    // the table is halted, gone, or cannot go on (the summary line is written then).
    bool step();

    // Broke in normal play the bot waits out the free-chips hour; told that the shop
    // answers at once, it taps the broke layer's buy button instead.
    void setBuysChips(bool buys) { buysChips_ = buys; }

    int handsPlayed() const { return handsPlayed_; }
    // Why the bot stopped ("done", "halted", ...); empty while it plays.
    const std::string& stopReason() const { return stopReason_; }

private:
    struct HandLog {
        std::vector<std::string> main, split, dealer;
        std::string actions;
    };

    int minimumBet(BJKGamePlayScene* table) const;
    int targetBet(BJKGamePlayScene* table) const;
    bool placeBet(BJKGamePlayScene* table);
    bool decide(BJKGamePlayScene* table);
    void noteCards(BJKGamePlayScene* table);
    void finishHand(BJKGamePlayScene* table);
    bool stop(const std::string& reason, bool tapBack);
    // The chip economy (AutoPlayerChips.cpp): the broke layer's step, and a line for each
    // grant of free chips and each purchase credited.
    BJKBrokeLayer* runningBrokeLayer() const;
    bool brokeLayerStep(BJKBrokeLayer* layer);
    void noteChipsFromOutside();

    int hands_;
    std::optional<int> bet_;
    std::ostream& out_;
    bool opened_ = false;
    bool inHand_ = false;
    int handsPlayed_ = 0;
    int framesSinceHand_ = 0;
    int wins_ = 0, losses_ = 0, pushes_ = 0, blackJacks_ = 0;
    long long net_ = 0;
    HandLog hand_;
    std::string stopReason_;
    bool buysChips_ = false;
    bool buyTapped_ = false;
    std::optional<int> bonusAmount_, boughtWaiting_;
};

}  // namespace desktop
