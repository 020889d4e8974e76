#pragma once
// The cross-promotion banner slot. The screens name the node it belongs to as they appear
// (setRecommendLayerDisplay on the application) and detach it as they go. It would show one
// promoted app at a time, moving to the next every 20 s while on a running scene; its list
// of promoted apps is empty, so it picks none, requests nothing and stays invisible.
#include "RecommendInfo.h"
#include "engine/Containers.h"
#include "engine/Layer.h"

class RecommendLayer;

// Told when the banner has the picture of its promoted app ready to show (never, here).
class RecommendLayerDelegate {
public:
    virtual ~RecommendLayerDelegate() = default;
    virtual void recommendLayerLoadSucessed(eng::Node* node) { (void)node; }
};

class RecommendLayer : public eng::Layer, public RecommendInfoDelegate {
public:
    static constexpr int kTag = 40010;
    static constexpr float kRefreshSeconds = 20;

    // `delegate` is not owned.
    static RecommendLayer* create(RecommendLayerDelegate* delegate);
    bool init() override;

    RecommendLayerDelegate* getDelegate() const { return delegate_; }
    RecommendInfo* getRecommendInfo() const { return recommendInfo_.get(); }
    // The promoted apps: always empty here.
    eng::Array* getRecommendApps() const { return recommendApps_.get(); }

    // The node the banner is shown for (retained; null lets it go).
    void setTargetNode(eng::Node* node) { targetNode_.reset(node); }
    eng::Node* getTargetNode() const { return targetNode_.get(); }

    // Takes the next promoted app; false when the list has none.
    bool pickRecommendApp();
    // Index of the app shown, or -1 when none is picked.
    int getPickedApp() const { return pickedApp_; }

    void onEnter() override;
    void onExit() override;

private:
    explicit RecommendLayer(RecommendLayerDelegate* delegate) : delegate_(delegate) {}
    // Every kRefreshSeconds on a running scene: moves on to the next app, if one is picked.
    void refresh();

    RecommendLayerDelegate* delegate_;
    eng::RefPtr<RecommendInfo> recommendInfo_;
    eng::RefPtr<eng::Array> recommendApps_;
    eng::RefPtr<eng::Node> targetNode_;
    int pickedApp_ = -1;
};
