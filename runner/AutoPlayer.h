#pragma once
// A bot that plays hands at the table through touches only, as a person would: from the
// home menu it taps play and then a casino on the map; at the table it taps cash chips onto
// the bet, taps Deal, follows the strategy hint for every decision, lets the insurance offer
// time out, closes each result overlay with a tap and each casino announcement with the back
// key; at the end it leaves by the table's back button, the map's back button, the home
// menu's back key and the quit layer's exit. What it touches it finds from the screens'
// nodes. It writes the casino it sits down at, one line per hand and a summary, with nothing
// in them that differs between runs of the same seed.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TouchProbes.h"
#include "TrainingBot.h"
#include "engine/Geometry.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng
class BJKBrokeLayer;
class BJKChip;
class BJKGamePlayScene;
class BJKGamePlayer;

namespace desktop {

class AutoPlayer {
public:
    // Plays `hands` hands betting `bet` (default: the table's minimum, 1 where there is
    // none), writing its lines to `out`.
    AutoPlayer(int hands, std::optional<int> bet, std::ostream& out);
    AutoPlayer(int hands, std::optional<int> bet);
    // A run that ends before the bot has stopped (the runner's frame limit, a closed window)
    // still gets its summary line.
    ~AutoPlayer();
    // The casino to sit down at from the map (default: the highest one open).
    void setCasino(int casino) { casino_ = casino; }

    // Plays training runs instead of normal play, deciding by the word of the hint pop-up and
    // going on from each run's summary.
    void playTraining() { training_.emplace(out_); }

    // Called once per frame before the frame runs. Walks from the home menu to the table;
    // with nothing on the screen at all (a test without a launch) it opens the table at once.
    // False once the hands are played and the bot has left through the quit layer, or when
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
        // The frame of each thing seen in the hand: its deal, the insurance offer, each
        // decision and each card the dealer draws, as " name:frame" ("offer" for insurance).
        std::string frames;
        bool insuranceSeen = false;
    };
    void noteFrame(const std::string& name);

    int minimumBet(BJKGamePlayScene* table) const;
    int targetBet(BJKGamePlayScene* table) const;
    bool placeBet(BJKGamePlayScene* table);
    bool decide(BJKGamePlayScene* table);
    void noteCards(BJKGamePlayScene* table);
    void finishHand(BJKGamePlayScene* table);
    bool stop(const std::string& reason, bool tapBack);
    // The way in and out: one touch per frame toward the table, or out of the game.
    bool approachTable();
    bool leave();
    // Writes and closes the announcement of a casino opened during the run. False when none
    // is up.
    bool closeUnlockAnnouncement(BJKGamePlayScene* table);
    // The chip economy (AutoPlayerChips.cpp): the broke layer's step, and a line for each
    // grant of free chips and each purchase credited.
    bool brokeLayerStep(BJKBrokeLayer* layer);
    void noteChipsFromOutside();

    int hands_;
    std::optional<int> bet_;
    std::ostream& out_;
    bool opened_ = false;
    bool inHand_ = false;
    int handsPlayed_ = 0;
    int framesSinceHand_ = 0;
    // Frames since the run began: step() is called once before each.
    uint64_t frame_ = 0;
    int wins_ = 0, losses_ = 0, pushes_ = 0, blackJacks_ = 0;
    long long net_ = 0;
    HandLog hand_;
    std::string stopReason_;
    std::optional<int> casino_;
    bool leaving_ = false;
    int framesAway_ = 0;
    // The casinos open or announced so far.
    std::set<int> openCasinos_;
    std::optional<TrainingBot> training_;
    bool buysChips_ = false;
    bool buyTapped_ = false;
    std::optional<int> bonusAmount_, boughtWaiting_;
};

}  // namespace desktop
