#include "SaveFailureNotice.h"

#include "GameStatistics.h"
#include "NoticeBar.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

SaveFailureNotice* SaveFailureNotice::create() {
    auto* notice = new SaveFailureNotice();
    notice->autorelease();
    return notice;
}

SaveFailureNotice::~SaveFailureNotice() {
    eng::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void SaveFailureNotice::start() {
    eng::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0,
                                                                 [this](float dt) { update(dt); });
}

std::string SaveFailureNotice::message(const std::string& reason) {
    return "Your progress can't be saved: " + reason;
}

void SaveFailureNotice::update(float) {
    eng::Director* director = eng::Director::getInstance();
    if (!director->getRunningScene()) return;
    const std::string reason = GameStatistics::recordWriteFailure();
    if (reason.empty()) return;
    NoticeBar::show(message(reason), kTag);
    director->getScheduler()->unscheduleUpdate(this);
}
