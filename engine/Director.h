#pragma once
// The director runs the frame loop: one call of mainLoop is one frame of exactly 1/60 s of
// game time (the host paces real time; headless runs as fast as it can). A frame runs, in
// order: the main-thread task queue, the pictures decoded ahead taken into the texture cache
// (and uploaded) within kPreloadBudgetMs, the scheduler (timers, updates, actions) unless
// paused, drawing the running scene into the draw list and through the renderer, then
// draining the autorelease pool.
//
// Scenes change at once: replaceScene takes the old scene out of the screen (onExit and
// cleanup) and puts the new one in (onEnter) before it returns; the old scene object lives on
// until the end of the frame, so a scene may replace itself from its own callbacks.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/DrawList.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class TouchDispatcher;

class Director {
public:
    static Director* getInstance();
    // Tears down the running scene (onExit, cleanup), drops queued tasks, drains the pool,
    // clears every timer, action and touch and key listener, and restores the initial
    // settings and frame counters (tests). Notification observers stay with their owners.
    static void reset();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    void pause();  // timers, updates and actions stop; drawing goes on
    void resume();
    bool isPaused() const { return paused_; }
    void end();  // asks the host to stop after this frame
    bool hasEnded() const { return ended_; }

    // Design resolution: the coordinate space of the game, stretched to the window in both
    // directions. getWinSize returns the design size.
    void setDesignResolutionSize(const Size& size);
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const { return designSize_; }
    // The window's size in pixels (the host sets it); used to map window pixels to design.
    void setFrameSize(const Size& pixels);
    Size getFrameSize() const { return frameSize_; }
    // Window pixels (origin top-left, y down) to design coordinates (origin bottom-left).
    Point convertToDesign(const Point& windowPixel) const;
    // How many of the output's pixels a design unit covers (the host sets it from what it
    // draws into: a phone's screen, or a canvas at the device's pixel ratio, holds more
    // pixels than its window reports). Text is drawn at this detail.
    void setRenderScale(float pixelsPerUnit);
    float getRenderScale() const { return renderScale_; }
    // The render scale text is drawn at: at least 1 (a smaller output is shrunk from design
    // size) and in steps of a quarter, so that resizing a window re-renders text rarely.
    float getTextScale() const;

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    static constexpr float kFrameDelta = 1.0f / 60.0f;
    // What a frame may spend taking in pictures decoded ahead (TextureCache::finishPreloads).
    static constexpr double kPreloadBudgetMs = 4.0;

    // Runs one frame.
    void mainLoop();
    uint64_t getTotalFrames() const { return totalFrames_; }
    // What the last frame shows. A frame builds it for its renderer; without one (a headless
    // run) it is built only when asked for, here.
    const DrawList& getDrawList();
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned; may be null
    Renderer* getRenderer() const { return renderer_; }

    // Thread-safe: queues a task for the start of the next frame on the main thread.
    void runOnMainThread(std::function<void()> task);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }

    ~Director();

private:
    Director();
    void setScene(Scene* scene);
    void runQueuedTasks();

    Scene* runningScene_ = nullptr;  // retained
    bool paused_ = false;
    bool ended_ = false;
    Size designSize_{800, 480};
    Size frameSize_{800, 480};
    float renderScale_ = 1;
    double animationInterval_ = 1.0 / 60.0;
    uint64_t totalFrames_ = 0;
    DrawList drawList_;
    bool drawListBuilt_ = false;  // drawList_ is the last frame's
    Renderer* renderer_ = nullptr;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::mutex tasksMutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace eng
