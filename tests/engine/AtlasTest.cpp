#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using eng::Point;
using eng::Rect;
using eng::Size;
using eng::SpriteFrame;
using eng::SpriteFrameCache;

std::string frameEntry(const std::string& name, const std::string& body) {
    return "<key>" + name + "</key><dict>" + body + "</dict>";
}

std::string atlas(const std::string& frames, const std::string& texture, int format = 2) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture +
           "</string></dict></dict></plist>";
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("atlas-" + std::to_string(getpid()));
        fs::create_directories(root_ / "atlas");
        ASSERT_TRUE(
            eng::Image(64, 32, {200, 10, 10, 255}).savePng((root_ / "atlas/cards.png").string()));
        savedPaths_ = files()->getSearchPaths();
        files()->setSearchPaths({root_.string()});
        oldSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(oldSink_);
        cache()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::AutoreleasePool::shared().drain();
        files()->setSearchPaths(savedPaths_);
        fs::remove_all(root_);
    }
    void put(const std::string& rel, const std::string& text) {
        std::ofstream(root_ / rel) << text;
    }
    static eng::FileUtils* files() { return eng::FileUtils::getInstance(); }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    fs::path root_;
    std::vector<std::string> savedPaths_;
    std::vector<std::string> logs_;
    eng::LogSink oldSink_;
};

TEST_F(AtlasTest, ReadsFormat2FramesWithTheTextureBesideThePlist) {
    put("atlas/cards.plist",
        atlas(frameEntry("ace.png",
                         "<key>frame</key><string>{{2,3},{20,10}}</string>"
                         "<key>offset</key><string>{1,-2}</string>"
                         "<key>rotated</key><false/>"
                         "<key>sourceColorRect</key><string>{{3,0},{20,10}}</string>"
                         "<key>sourceSize</key><string>{24,14}</string>") +
                  frameEntry("king.png",
                             "<key>frame</key><string>{{30,1},{16,28}}</string>"
                             "<key>offset</key><string>{0,0}</string>"
                             "<key>rotated</key><true/>"
                             "<key>sourceSize</key><string>{16,28}</string>"),
              "cards.png"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/cards.plist"));
    SpriteFrame* ace = cache()->spriteFrameByName("ace.png");
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->getRect(), Rect(2, 3, 20, 10));
    EXPECT_FALSE(ace->isRotated());
    EXPECT_EQ(ace->getOffset(), Point(1, -2));
    EXPECT_EQ(ace->getOriginalSize(), Size(24, 14));
    ASSERT_NE(ace->getTexture(), nullptr);
    EXPECT_EQ(ace->getTexture()->getPixelsWide(), 64);
    EXPECT_EQ(ace->getTexture(),
              eng::TextureCache::getInstance()->textureForKey("atlas/cards.png"));
    SpriteFrame* king = cache()->spriteFrameByName("king.png");
    ASSERT_NE(king, nullptr);
    EXPECT_TRUE(king->isRotated());
    EXPECT_EQ(king->getRect(), Rect(30, 1, 16, 28));  // 28 across and 16 down in the texture

    // Loading again keeps the frames that are there.
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("atlas/cards.plist"));
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("atlas/cards.plist"));
    EXPECT_EQ(cache()->spriteFrameByName("ace.png"), ace);
    EXPECT_EQ(cache()->loadedFiles(), std::vector<std::string>{"atlas/cards.plist"});
    EXPECT_TRUE(logs_.empty());

    cache()->removeSpriteFramesFromFile("atlas/cards.plist");
    EXPECT_EQ(cache()->count(), 0u);
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("atlas/cards.plist"));
}

TEST_F(AtlasTest, ReadsFormat3Keys) {
    put("atlas/chips.plist",
        atlas(frameEntry("chip.png",
                         "<key>textureRect</key><string>{{4,4},{10,12}}</string>"
                         "<key>spriteOffset</key><string>{2,3}</string>"
                         "<key>textureRotated</key><true/>"
                         "<key>spriteSourceSize</key><string>{14,16}</string>"
                         "<key>spriteSize</key><string>{10,12}</string>"),
              "cards.png", 3));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/chips.plist"));
    SpriteFrame* chip = cache()->spriteFrameByName("chip.png");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->getRect(), Rect(4, 4, 10, 12));
    EXPECT_TRUE(chip->isRotated());
    EXPECT_EQ(chip->getOffset(), Point(2, 3));
    EXPECT_EQ(chip->getOriginalSize(), Size(14, 16));
}

TEST_F(AtlasTest, MissingTextureLoadsNothingAndCanBeRetried) {
    put("atlas/lost.plist",
        atlas(frameEntry("a.png", "<key>frame</key><string>{{0,0},{4,4}}</string>"), "gone.png"));
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/lost.plist"));
    EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("atlas/lost.plist"));
    EXPECT_EQ(cache()->count(), 0u);
    EXPECT_FALSE(logs_.empty());
    fs::copy_file(root_ / "atlas/cards.png", root_ / "atlas/gone.png");
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("atlas/lost.plist"));
    EXPECT_NE(cache()->spriteFrameByName("a.png"), nullptr);
}

TEST_F(AtlasTest, MissingAndDamagedFramesAreLoggedAndSkipped) {
    put("atlas/mixed.plist",
        atlas(frameEntry("good.png", "<key>frame</key><string>{{0,0},{4,4}}</string>") +
                  frameEntry("short.png", "<key>frame</key><string>{{0,0},{4}}</string>") +
                  frameEntry("outside.png", "<key>frame</key><string>{{60,0},{8,8}}</string>") +
                  // Fits upright but not turned: 30 down a texture 32 high from y=10.
                  frameEntry("turned.png",
                             "<key>frame</key><string>{{0,10},{30,4}}</string>"
                             "<key>rotated</key><true/>") +
                  frameEntry("offset.png",
                             "<key>frame</key><string>{{0,0},{4,4}}</string>"
                             "<key>offset</key><string>{x,1}</string>") +
                  "<key>notadict.png</key><string>x</string>",
              "cards.png"));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/mixed.plist"));
    EXPECT_EQ(cache()->count(), 1u);
    EXPECT_EQ(logs_.size(), 5u);
    logs_.clear();
    EXPECT_EQ(cache()->spriteFrameByName("no-such-frame.png"), nullptr);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("no-such-frame.png"), std::string::npos);

    put("atlas/broken.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/broken.plist"));
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/never-written.plist"));
}

}  // namespace

// The detailed picture set: the atlas's texture comes from "2x/" at twice the pixels and the
// same plist places its frames, so sprites keep their size; a picture the set lacks comes at
// design size.
TEST_F(AtlasTest, TheDetailedSetReadsTwiceThePixelsInTheSameLayout) {
    fs::create_directories(root_ / "2x/atlas");
    ASSERT_TRUE(
        eng::Image(128, 64, {10, 200, 10, 255}).savePng((root_ / "2x/atlas/cards.png").string()));
    ASSERT_TRUE(eng::Image(8, 8, {9, 9, 9, 255}).savePng((root_ / "plain.png").string()));
    put("atlas/cards.plist",
        atlas(frameEntry("ace.png", "<key>frame</key><string>{{40,16},{24,16}}</string>"),
              "cards.png"));
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    textures->setPictureScale(2);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/cards.plist"));
    eng::Texture2D* plain = textures->addImage("plain.png");
    textures->setPictureScale(1);
    SpriteFrame* ace = cache()->spriteFrameByName("ace.png");
    ASSERT_NE(ace, nullptr);
    EXPECT_EQ(ace->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(ace->getTexture()->getContentSize(), Size(64, 32));
    EXPECT_EQ(ace->getTexture()->getImage().getPixel(0, 0).g, 200);
    EXPECT_EQ(ace->getOriginalSize(), Size(24, 16));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), Size(8, 8));
}

// Letting go of an atlas drops its frames, and its texture unless a sprite still draws from it.
TEST_F(AtlasTest, ALetGoAtlasKeepsItsTextureOnlyWhileSomethingDrawsFromIt) {
    put("atlas/cards.plist",
        atlas(frameEntry("ace.png", "<key>frame</key><string>{{0,0},{8,8}}</string>"),
              "cards.png"));
    eng::TextureCache* textures = eng::TextureCache::getInstance();
    for (bool drawn : {false, true}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/cards.plist"));
        eng::RefPtr<eng::Sprite> sprite;
        if (drawn) sprite = eng::Sprite::createWithSpriteFrameName("ace.png");
        eng::AutoreleasePool::shared().drain();  // as at the end of the frame that loaded it
        cache()->releaseSpriteFramesFromFile("atlas/cards.plist");
        EXPECT_FALSE(cache()->isSpriteFramesWithFileLoaded("atlas/cards.plist"));
        EXPECT_EQ(textures->textureForKey("atlas/cards.png") != nullptr, drawn);
        sprite = nullptr;
        textures->removeUnusedTextures();
    }
}
