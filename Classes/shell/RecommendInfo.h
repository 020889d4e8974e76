#pragma once
// The data source of the cross-promotion slot: where the list of promoted apps and their
// pictures would come from. This game promotes nothing, so the source never requests or
// delivers anything; it exists so that the slot and the exit confirmation have one to name.
#include "engine/Ref.h"

class RecommendInfo;

// Told when promotion data has arrived (never, here).
class RecommendInfoDelegate {
public:
    virtual ~RecommendInfoDelegate() = default;
    virtual void recommendInfoDidLoad(RecommendInfo* info) { (void)info; }
};

class RecommendInfo : public eng::Ref {
public:
    // `delegate` is not owned.
    static RecommendInfo* create(RecommendInfoDelegate* delegate);
    RecommendInfoDelegate* getDelegate() const { return delegate_; }

private:
    explicit RecommendInfo(RecommendInfoDelegate* delegate) : delegate_(delegate) {}
    RecommendInfoDelegate* delegate_;
};
