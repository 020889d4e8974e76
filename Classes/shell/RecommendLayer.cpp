#include "RecommendLayer.h"

namespace {
const char* const kRefreshTimer = "recommendRefresh";
}

RecommendLayer* RecommendLayer::create(RecommendLayerDelegate* delegate) {
    auto* layer = new RecommendLayer(delegate);
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RecommendLayer::init() {
    if (!eng::Layer::init()) return false;
    setTouchEnabled(true);
    recommendInfo_.reset(RecommendInfo::create(this));
    recommendApps_.reset(eng::Array::create());
    setVisible(false);
    return true;
}

bool RecommendLayer::pickRecommendApp() {
    const int count = static_cast<int>(recommendApps_->count());
    if (count == 0) {
        pickedApp_ = -1;
        return false;
    }
    pickedApp_ = (pickedApp_ + 1) % count;
    return true;
}

void RecommendLayer::onEnter() {
    eng::Layer::onEnter();
    schedule(
        kRefreshTimer, [this](float) { refresh(); }, kRefreshSeconds);
}

void RecommendLayer::onExit() {
    unschedule(kRefreshTimer);
    eng::Layer::onExit();
}

void RecommendLayer::refresh() {
    if (pickedApp_ < 0) return;
    pickRecommendApp();
}
