#include "TrainingBot.h"

#include <ostream>

#include "AutoPlayer.h"
#include "BJKGamePlayScene.h"
#include "BJKTrainingCloseLayer.h"
#include "BJKTrainingHintLayer.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace desktop {

namespace {

template <class T>
T* childOf(eng::Node* node) {
    if (!node) return nullptr;
    for (eng::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// A tap on the middle of a node, where the screen shows it.
void tapNode(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    tapAt(parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition());
}

std::string textOf(const eng::LabelBMFont* label) {
    return label ? label->getString() : "?";
}

}  // namespace

bool TrainingBot::tendPopUp(BJKGamePlayScene* table) {
    auto* hint = childOf<BJKTrainingHintLayer>(table);
    if (!hint) {
        // A word whose decision did not follow when its pop-up closed belongs to no decision.
        word_.reset();
        return false;
    }
    if (!hint->isClickable()) return true;
    // The pop-up closes on a touch that ends on its right half.
    const eng::Size& size = hint->getContentSize();
    tapAt(hint->convertToWorldSpace(eng::Point(size.width * 0.75f, size.height / 2)));
    return childOf<BJKTrainingHintLayer>(table) != nullptr;
}

std::optional<std::string> TrainingBot::hintWord(BJKGamePlayScene* table) {
    if (word_) {
        std::optional<std::string> word = word_;
        word_.reset();
        return word;
    }
    if (eng::MenuItem* button = table->gethintItem()) tapNode(button);
    if (auto* hint = childOf<BJKTrainingHintLayer>(table)) word_ = textOf(hint->gethintLabel());
    return std::nullopt;
}

bool TrainingBot::handleSummary(bool again) {
    auto* summary = childOf<BJKTrainingCloseLayer>(eng::Director::getInstance()->getRunningScene());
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
    eng::MenuItem* button = again ? summary->getokItem() : summary->getbackItem();
    if (button) tapNode(button);
    return true;
}

}  // namespace desktop
