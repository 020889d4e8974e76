#include "NoticeBar.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace {

constexpr float kBarHeight = 44.0f;
constexpr int kOnTop = 10000;

}  // namespace

void NoticeBar::show(const std::string& text, int tag) {
    eng::Director* director = eng::Director::getInstance();
    // The scheduler's entry owns the notice: it goes when the bar has gone, or with the
    // scheduler.
    auto* notice = new NoticeBar();
    eng::RefPtr<NoticeBar> owner(notice);
    notice->release();
    notice->tag_ = tag;
    const eng::Size screen = director->getWinSize();
    notice->bar_ = eng::LayerColor::create(eng::Color4B(25, 25, 25, 240), screen.width, kBarHeight);
    notice->bar_->retain();
    notice->bar_->setPosition(0, screen.height - kBarHeight);
    eng::LabelTTF* label = eng::LabelTTF::create(text, "Arial", 22);
    label->setPosition(screen.width / 2, kBarHeight / 2);
    notice->bar_->addChild(label);
    director->getScheduler()->scheduleUpdate(notice, 0, [owner](float dt) { owner->update(dt); });
}

NoticeBar::~NoticeBar() {
    bar_->removeFromParent();
    bar_->release();
}

void NoticeBar::update(float dt) {
    eng::Director* director = eng::Director::getInstance();
    shownFor_ += dt;
    if (shownFor_ >= kShownSeconds) {
        bar_->removeFromParent();
        director->getScheduler()->unscheduleUpdate(this);
        return;
    }
    // It stays on top of whichever screen runs while it is shown.
    eng::Scene* scene = director->getRunningScene();
    if (scene && bar_->getParent() != scene) {
        bar_->removeFromParent();
        scene->addChild(bar_, kOnTop, tag_);
    }
}
