#pragma once
// The bot's training steps, by touches like the rest of it: before every decision at the
// training table it opens the hint pop-up, reads the word the pop-up shows and closes it
// again; at the end of each training run it reads the summary, writes the summary's figures
// and presses OK to play on (or back, to the home menu, when it has played enough).
#include <iosfwd>
#include <optional>
#include <string>

#include "BJKTrainingCloseLayer.h"
#include "engine/Ref.h"

class BJKGamePlayScene;

namespace desktop {

class TrainingBot {
public:
    explicit TrainingBot(std::ostream& out) : out_(out) {}

    // Before anything else in a frame at the training table: while the hint pop-up is up,
    // waits until it takes a closing touch and taps it. True while the pop-up stays up (the
    // frame is spent on it).
    bool tendPopUp();
    // At a decision: the word read from the pop-up that closed in this frame; else taps the
    // hint button and reads the word the pop-up shows, to be used once it has closed, and
    // gives nothing.
    std::optional<std::string> hintWord(BJKGamePlayScene* table);

    // With the training summary on the screen: writes its figures (once per summary) and
    // presses OK when `again`, else back. False when no summary is showing.
    bool handleSummary(bool again);

    int runsEnded() const { return runsEnded_; }

private:
    std::ostream& out_;
    std::optional<std::string> word_;  // read from the pop-up, until its decision is taken
    eng::RefPtr<BJKTrainingCloseLayer> summary_;  // the last summary written
    int runsEnded_ = 0;
};

}  // namespace desktop
