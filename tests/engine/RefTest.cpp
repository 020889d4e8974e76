#include <gtest/gtest.h>

#include "engine/Containers.h"
#include "engine/Property.h"

namespace {

using eng::Array;
using eng::AutoreleasePool;
using eng::Ref;

int gDestroyed = 0;
struct Probe : Ref {
    ~Probe() override { ++gDestroyed; }
};

struct Owner : Ref {
    ENG_PROPERTY(int, cashAcount)
    ENG_PROPERTY_RETAIN(Probe*, held)
    ~Owner() override { setheld(nullptr); }
};

TEST(Ref, PoolReleasesAutoreleasedObjectsAtDrain) {
    gDestroyed = 0;
    auto* kept = new Probe();
    kept->autorelease();
    kept->retain();
    (new Probe())->autorelease();
    EXPECT_EQ(gDestroyed, 0);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(gDestroyed, 2);
}

TEST(Ref, ArrayRetainsWhatItHoldsAndReleasesOnRemoval) {
    gDestroyed = 0;
    Array* array = Array::create();
    array->retain();
    auto* p = new Probe();
    array->addObject(p);
    p->release();  // the array holds the only reference now
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(array->indexOfObject(p), 0u);
    array->removeObjectAtIndex(0);
    EXPECT_EQ(gDestroyed, 1);
    array->release();
    AutoreleasePool::shared().drain();
}

TEST(Ref, PropertyAccessorsFollowTheFieldNameAndRetainObjects) {
    gDestroyed = 0;
    auto* owner = new Owner();
    EXPECT_EQ(owner->getcashAcount(), 0);
    owner->setcashAcount(500);
    EXPECT_EQ(owner->getcashAcount(), 500);
    auto* first = new Probe();
    owner->setheld(first);
    first->release();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    owner->setheld(new Probe());  // releases the first
    EXPECT_EQ(gDestroyed, 1);
    owner->getheld()->release();  // drop the creation reference of the second
    owner->release();
    EXPECT_EQ(gDestroyed, 2);
}

}  // namespace
