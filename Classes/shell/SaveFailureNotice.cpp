#include "SaveFailureNotice.h"

#include "GameStatistics.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

constexpr float kBarHeight = 44.0f;
constexpr int kOnTop = 10000;

}  // namespace

SaveFailureNotice* SaveFailureNotice::create() {
    auto* notice = new SaveFailureNotice();
    notice->autorelease();
    return notice;
}

SaveFailureNotice::~SaveFailureNotice() {
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    if (bar_) {
        bar_->removeFromParent();
        bar_->release();
    }
}

void SaveFailureNotice::start() {
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0,
                                                                 [this](float dt) { update(dt); });
}

std::string SaveFailureNotice::message(const std::string& reason) {
    return "Your progress can't be saved: " + reason;
}

void SaveFailureNotice::update(float dt) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    if (!bar_) {
        if (!scene) return;
        const std::string reason = GameStatistics::recordWriteFailure();
        if (reason.empty()) return;
        const eng::Size screen = director->getWinSize();
        bar_ = eng::LayerColor::create(eng::Color4B(25, 25, 25, 240), screen.width, kBarHeight);
        bar_->retain();
        bar_->setPosition(0, screen.height - kBarHeight);
        eng::LabelTTF* label = eng::LabelTTF::create(message(reason), "Arial", 22);
        label->setPosition(screen.width / 2, kBarHeight / 2);
        bar_->addChild(label);
    }
    shownFor_ += dt;
    if (shownFor_ >= kShownSeconds) {
        bar_->removeFromParent();
        director->getScheduler()->unscheduleUpdate(this);
        return;
    }
    // It stays on top of whichever screen runs while it is shown.
    if (scene && bar_->getParent() != scene) {
        bar_->removeFromParent();
        scene->addChild(bar_, kOnTop, kTag);
    }
}
