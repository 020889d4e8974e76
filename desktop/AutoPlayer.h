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
class BJKGamePlayScene;
class BJKGamePlayer;

namespace desktop {

// Opens the table in normal play at the casino the statistics hold and makes it the running
// scene (replacing any other). Returns the scene.
eng::Scene* openTableInNormalPlay();
// The table among the running scene's children, or null.
BJKGamePlayScene* runningTable();

class AutoPlayer {
public:
    // Plays `hands` hands betting `bet` (default: the table's minimum, 1 where there is
    // none), writing its lines to `out`.
    AutoPlayer(int hands, std::optional<int> bet, std::ostream& out);
    AutoPlayer(int hands, std::optional<int> bet);

    // Called once per frame before the frame runs. Opens the table on the first call when
    // none is running. False once the hands are played and the back button tapped, or when
    // the table is halted, gone, or cannot go on (the summary line is written then).
    bool step();

    int handsPlayed() const { return handsPlayed_; }
    // Why the bot stopped ("done", "halted", ...); empty while it plays.
    const std::string& stopReason() const { return stopReason_; }

private:
    struct HandLog {
        std::vector<std::string> main, split, dealer;
        std::string actions;
    };

    int targetBet(BJKGamePlayScene* table) const;
    bool placeBet(BJKGamePlayScene* table);
    bool decide(BJKGamePlayScene* table);
    eng::Point hitPoint(BJKGamePlayScene* table) const;
    void noteCards(BJKGamePlayScene* table);
    void finishHand(BJKGamePlayScene* table);
    bool stop(const std::string& reason, bool tapBack);
    void tap(const eng::Point& at);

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
};

}  // namespace desktop
