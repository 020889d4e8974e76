#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/Animation.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"

namespace {

using eng::AffineTransform;
using eng::DrawList;
using eng::DrawQuad;
using eng::Point;
using eng::Rect;
using eng::RefPtr;
using eng::Size;
using eng::Sprite;
using eng::SpriteFrame;
using eng::Texture2D;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override { texture_ = Texture2D::createWithImage(eng::Image(100, 50)); }
    void TearDown() override {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::AutoreleasePool::shared().drain();
    }
    SpriteFrame* frame(const Rect& rect, bool rotated = false, Point offset = Point(),
                       Size original = Size()) {
        if (original == Size()) original = rect.size;
        return SpriteFrame::create(texture_.get(), rect, rotated, offset, original);
    }
    static DrawList drawn(eng::Node* node) {
        DrawList list;
        node->visit(list, AffineTransform::identity(), 255);
        return list;
    }
    RefPtr<Texture2D> texture_;
};

void expectPoint(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(SpriteTest, QuadCornersFollowPositionAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Point anchor;
        float scaleX, scaleY, rotation;
        Point bl, br, tr, tl;
    };
    // A 20 x 10 picture placed at (100, 50).
    const Case cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {90, 45}, {110, 45}, {110, 55}, {90, 55}},
        {"corner anchor", {0, 0}, 1, 1, 0, {100, 50}, {120, 50}, {120, 60}, {100, 60}},
        {"scaled", {0.5f, 0.5f}, 2, 3, 0, {80, 35}, {120, 35}, {120, 65}, {80, 65}},
        // Clockwise on screen: the right edge swings down.
        {"turned 90", {0, 0}, 1, 1, 90, {100, 50}, {100, 30}, {110, 30}, {110, 50}},
        {"mirrored", {0, 0}, -1, 1, 0, {100, 50}, {80, 50}, {80, 60}, {100, 60}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame(Rect(10, 5, 20, 10)));
        sprite->setPosition(100, 50);
        sprite->setAnchorPoint(c.anchor);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        DrawList list = drawn(sprite);
        ASSERT_EQ(list.quads().size(), 1u) << c.name;
        const DrawQuad& q = list.quads()[0];
        SCOPED_TRACE(c.name);
        expectPoint(q.corners[0].position, c.bl);
        expectPoint(q.corners[1].position, c.br);
        expectPoint(q.corners[2].position, c.tr);
        expectPoint(q.corners[3].position, c.tl);
    }
}

TEST_F(SpriteTest, ParentTransformColourAndOpacityReachTheQuad) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(10, 20);
    parent->setScale(2);
    parent->setOpacity(128);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame(Rect(0, 0, 4, 4)));
    sprite->setAnchorPoint(Point(0, 0));
    sprite->setPosition(1, 1);
    sprite->setColor(eng::Color3B(255, 0, 10));
    sprite->setOpacity(128);
    parent->addChild(sprite);
    DrawList list = drawn(parent);
    ASSERT_EQ(list.quads().size(), 1u);
    expectPoint(list.quads()[0].corners[0].position, {12, 22});
    expectPoint(list.quads()[0].corners[2].position, {20, 30});
    EXPECT_EQ(list.quads()[0].color, eng::Color4B(255, 0, 10, 64));
    EXPECT_EQ(list.quads()[0].texture, texture_.get());
}

TEST_F(SpriteTest, TextureCoordinatesForUprightTurnedTrimmedAndFlippedFrames) {
    // Texture 100 x 50: u = x / 100, v = y / 50.
    struct Case {
        const char* name;
        SpriteFrame* frame;
        bool flipX, flipY;
        Size content;
        Point bl, tr;    // corner positions with the anchor at the origin
        float uv[4][2];  // BL, BR, TR, TL
    };
    const Case cases[] = {
        {"upright",
         frame(Rect(10, 5, 20, 10)),
         false,
         false,
         {20, 10},
         {0, 0},
         {20, 10},
         {{.1f, .3f}, {.3f, .3f}, {.3f, .1f}, {.1f, .1f}}},
        // Stored turned: 10 wide and 20 high in the texture from (10, 5).
        {"turned",
         frame(Rect(10, 5, 20, 10), true),
         false,
         false,
         {20, 10},
         {0, 0},
         {20, 10},
         {{.1f, .1f}, {.1f, .5f}, {.2f, .5f}, {.2f, .1f}}},
        {"trimmed",
         frame(Rect(10, 5, 20, 10), false, Point(3, -1), Size(30, 16)),
         false,
         false,
         {30, 16},
         {8, 2},
         {28, 12},
         {{.1f, .3f}, {.3f, .3f}, {.3f, .1f}, {.1f, .1f}}},
        // Flipped: the picture's left edge is drawn on the right.
        {"flipped x",
         frame(Rect(10, 5, 20, 10)),
         true,
         false,
         {20, 10},
         {20, 0},
         {0, 10},
         {{.1f, .3f}, {.3f, .3f}, {.3f, .1f}, {.1f, .1f}}},
        {"flipped y",
         frame(Rect(10, 5, 20, 10)),
         false,
         true,
         {20, 10},
         {0, 10},
         {20, 0},
         {{.1f, .3f}, {.3f, .3f}, {.3f, .1f}, {.1f, .1f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithSpriteFrame(c.frame);
        sprite->setAnchorPoint(Point(0, 0));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->getContentSize(), c.content);
        DrawList list = drawn(sprite);
        ASSERT_EQ(list.quads().size(), 1u);
        const DrawQuad& q = list.quads()[0];
        expectPoint(q.corners[0].position, c.bl);
        expectPoint(q.corners[2].position, c.tr);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q.corners[i].u, c.uv[i][0], 1e-5f) << i;
            EXPECT_NEAR(q.corners[i].v, c.uv[i][1], 1e-5f) << i;
        }
    }
}

TEST_F(SpriteTest, SwappingFramesChangesPictureAndContentSize) {
    SpriteFrame* small = frame(Rect(0, 0, 10, 10));
    SpriteFrame* wide = frame(Rect(0, 20, 40, 12));
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(wide, "wide.png");
    Sprite* sprite = Sprite::createWithSpriteFrame(small);
    EXPECT_TRUE(sprite->isFrameDisplayed(small));
    sprite->setDisplayFrame(wide);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 12));
    EXPECT_EQ(sprite->displayFrame(), wide);
    EXPECT_FALSE(sprite->isFrameDisplayed(small));
    // Another frame object showing the same picture counts as displayed.
    EXPECT_TRUE(sprite->isFrameDisplayed(frame(Rect(0, 20, 40, 12))));
    sprite->setSpriteFrame(small);
    sprite->setSpriteFrame(std::string("wide.png"));
    EXPECT_EQ(sprite->getSpriteFrame(), wide);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("wide.png")->getContentSize(), Size(40, 12));
    Sprite* whole = Sprite::createWithTexture(texture_.get());
    EXPECT_EQ(whole->getContentSize(), Size(100, 50));
}

TEST_F(SpriteTest, MissingPicturesGiveEmptySpritesThatDrawNothing) {
    LogCapture logs;
    Sprite* missingFrame = Sprite::createWithSpriteFrameName("no-such-frame.png");
    ASSERT_NE(missingFrame, nullptr);
    EXPECT_TRUE(drawn(missingFrame).quads().empty());
    EXPECT_EQ(missingFrame->getContentSize(), Size());
    Sprite* missingFile = Sprite::create("no-such-image.png");
    ASSERT_NE(missingFile, nullptr);
    EXPECT_TRUE(drawn(missingFile).quads().empty());
    EXPECT_GE(logs.lines.size(), 2u);
    // A missing name keeps the picture that is there.
    Sprite* sprite = Sprite::createWithSpriteFrame(frame(Rect(0, 0, 5, 5)));
    sprite->setSpriteFrame(std::string("no-such-frame.png"));
    EXPECT_EQ(drawn(sprite).quads().size(), 1u);
    // A batch node with a missing texture still holds and draws its children.
    eng::SpriteBatchNode* batch = eng::SpriteBatchNode::createWithFile("no-such-atlas.png", 10);
    ASSERT_NE(batch, nullptr);
    batch->addChild(sprite);
    EXPECT_EQ(drawn(batch).quads().size(), 1u);
}

TEST_F(SpriteTest, AnimateShowsFramesInTurnAndRestoresTheOriginal) {
    SpriteFrame* original = frame(Rect(0, 0, 8, 8));
    eng::Array* frames = eng::Array::create();
    for (int i = 0; i < 3; ++i) frames->addObject(frame(Rect(10.0f * (i + 1), 0, 8, 8)));
    frames->addObject(eng::String::create("not a frame"));
    LogCapture logs;
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, 0.1f, 2);
    EXPECT_EQ(logs.lines.size(), 1u);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.6f);

    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        animation->setRestoreOriginalFrame(restore);
        Sprite* sprite = Sprite::createWithSpriteFrame(original);
        RefPtr<eng::Animate> animate = eng::Animate::create(animation);
        ASSERT_EQ(animate->getFrames(), 36u);
        animate->startWithTarget(sprite);
        // Frame shown after each step: 6 steps per frame, two loops.
        for (uint32_t step = 1; step <= 35; ++step) {
            animate->step();
            std::size_t expected = (step / 6) % 3;
            ASSERT_EQ(sprite->getSpriteFrame(), animation->getFrames()[expected].get()) << step;
        }
        animate->step();
        EXPECT_TRUE(animate->isDone());
        EXPECT_EQ(sprite->getSpriteFrame(), restore ? original : animation->getFrames()[2].get());
    }

    // Stopped early, it puts the original back when asked.
    Sprite* sprite = Sprite::createWithSpriteFrame(original);
    RefPtr<eng::Animate> animate = eng::Animate::create(animation);
    animate->startWithTarget(sprite);
    for (int i = 0; i < 10; ++i) animate->step();
    EXPECT_NE(sprite->getSpriteFrame(), original);
    animate->stop();
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

}  // namespace
