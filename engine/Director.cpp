#include "engine/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/ActionManager.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"

namespace eng {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static auto* director = new Director();
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()) {
    scheduler_->setActionManager(actionManager_.get());
}

Director::~Director() {
    reset();
}

void Director::reset() {
    Director* d = getInstance();
    if (Scene* scene = d->runningScene_) {
        d->runningScene_ = nullptr;
        scene->onExit();
        scene->cleanup();
        scene->release();
    }
    {
        std::lock_guard<std::mutex> lock(d->tasksMutex_);
        d->tasks_.clear();
    }
    // Releasing pooled objects can autorelease others (a destroyed scene's children); keep
    // draining while the pool gives something back.
    for (int round = 0; round < 100 && AutoreleasePool::shared().size() > 0; ++round) {
        AutoreleasePool::shared().drain();
    }
    d->actionManager_->removeAllActions();
    d->scheduler_->unscheduleAll();
    d->touchDispatcher_->removeAllListeners();
    // Fresh instances also restart the frame counters.
    d->scheduler_ = std::make_unique<Scheduler>();
    d->actionManager_ = std::make_unique<ActionManager>();
    d->scheduler_->setActionManager(d->actionManager_.get());
    d->paused_ = false;
    d->ended_ = false;
    d->designSize_ = Size(800, 480);
    d->frameSize_ = Size(800, 480);
    d->renderScale_ = 1;
    d->animationInterval_ = 1.0 / 60.0;
    d->totalFrames_ = 0;
    d->drawList_.clear();
    d->drawListBuilt_ = false;
    d->renderer_ = nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (runningScene_) log("Director::runWithScene: a scene is already running; replacing it");
    setScene(scene);
}

void Director::replaceScene(Scene* scene) {
    setScene(scene);
}

void Director::setScene(Scene* scene) {
    if (!scene) {
        log("Director: cannot run a null scene");
        return;
    }
    if (scene == runningScene_) return;
    scene->retain();
    Scene* old = runningScene_;
    runningScene_ = scene;
    if (old) {
        old->onExit();
        old->cleanup();
        old->autorelease();  // alive until the end of the frame
    }
    // The old scene's exit may have replaced the scene again.
    if (runningScene_ == scene && !scene->isRunning()) scene->onEnter();
}

void Director::pause() {
    paused_ = true;
}
void Director::resume() {
    paused_ = false;
}
void Director::end() {
    ended_ = true;
}

void Director::setDesignResolutionSize(const Size& size) {
    if (size.width <= 0 || size.height <= 0) {
        log("Director::setDesignResolutionSize: bad size %gx%g", size.width, size.height);
        return;
    }
    designSize_ = size;
}

void Director::setFrameSize(const Size& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        log("Director::setFrameSize: bad size %gx%g", pixels.width, pixels.height);
        return;
    }
    frameSize_ = pixels;
}

Point Director::convertToDesign(const Point& windowPixel) const {
    return Point(windowPixel.x * designSize_.width / frameSize_.width,
                 (frameSize_.height - windowPixel.y) * designSize_.height / frameSize_.height);
}

void Director::setRenderScale(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) {
        log("Director::setRenderScale: bad scale %g", pixelsPerUnit);
        return;
    }
    renderScale_ = pixelsPerUnit;
}

float Director::getTextScale() const {
    constexpr float kMaxTextScale = 4;
    return std::clamp(std::round(renderScale_ * 4) / 4, 1.0f, kMaxTextScale);
}

void Director::runOnMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
}

void Director::runQueuedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(tasksMutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();  // tasks queued now wait for the next frame
}

const DrawList& Director::getDrawList() {
    if (drawListBuilt_) return drawList_;
    drawList_.clear();
    if (runningScene_) {
        RefPtr<Scene> scene(runningScene_);
        scene->visit(drawList_, AffineTransform::identity(), 255);
    }
    drawListBuilt_ = true;
    return drawList_;
}

void Director::mainLoop() {
    runQueuedTasks();
    TextureCache::getInstance()->finishPreloads(renderer_, kPreloadBudgetMs);
    if (!paused_) scheduler_->tick();
    drawListBuilt_ = false;
    if (renderer_) renderer_->render(getDrawList(), designSize_);
    AutoreleasePool::shared().drain();
    ++totalFrames_;
}

}  // namespace eng
