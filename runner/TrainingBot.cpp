#include "TrainingBot.h"

#include <ostream>

#include "AutoPlayer.h"
#include "BJKGamePlayScene.h"
#include "BJKTrainingCloseLayer.h"
#include "BJKTrainingHintLayer.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"

namespace desktop {

namespace {

std::string textOf(const eng::LabelBMFont* label) {
    return label ? label->getString() : "?";
}

}  // namespace

bool TrainingBot::tendPopUp() {
    auto* hint = probes::findOnScreen<BJKTrainingHintLayer>();
    if (!hint) {
        // A word whose decision did not follow when its pop-up closed belongs to no decision.
        word_.reset();
        return false;
    }
    if (!hint->isClickable()) return true;
    // The pop-up closes on a touch that ends on its right half.
    const eng::Size& size = hint->getContentSize();
    probes::tapAt(hint->convertToWorldSpace(eng::Point(size.width * 0.75f, size.height / 2)));
    return probes::findOnScreen<BJKTrainingHintLayer>() != nullptr;
}

std::optional<std::string> TrainingBot::hintWord(BJKGamePlayScene* table) {
    if (word_) {
        std::optional<std::string> word = word_;
        word_.reset();
        return word;
    }
    probes::tapNode(table->gethintItem());
    if (auto* hint = probes::findOnScreen<BJKTrainingHintLayer>()) word_ = textOf(hint->gethintLabel());
    return std::nullopt;
}

bool TrainingBot::handleSummary(bool again) {
    auto* summary = probes::findOnScreen<BJKTrainingCloseLayer>();
    if (!summary) return false;
    if (summary_.get() != summary) {
        summary_.reset(summary);
        ++runsEnded_;
        const eng::Node* trophy = summary->gettrainWonSprite();
        out_ << "training run " << runsEnded_
             << " ended: " << (trophy && trophy->isVisible() ? "won" : "lost") << ", played "
             << textOf(summary->getplayedLabel()) << ", won " << textOf(summary->getwonLabel())
             << ", win rate " << textOf(summary->getwonProbabilityLabel()) << ", blackjacks "
             << textOf(summary->getblackjackLabel()) << "\n"
             << std::flush;
    }
    probes::tapNode(again ? summary->getokItem() : summary->getbackItem());
    return true;
}

}  // namespace desktop
