// Pictures decoded ahead of the screen that shows them: the frames take them into the texture
// cache and have the renderer upload them; a screen that asks first gets the same picture,
// decoded once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using eng::TextureCache;

// Records the textures it was asked to prepare; draws nothing.
class PreparingRenderer : public eng::Renderer {
public:
    void render(const eng::DrawList&, const eng::Size&) override {}
    void prepare(eng::Texture2D& texture) override { prepared.insert(&texture); }
    std::set<const eng::Texture2D*> prepared;
};

class DecodeAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("decode-ahead-" + std::to_string(getpid()));
        fs::create_directories(root_);
        // Large enough that the worker is still at them when the test asks.
        for (const char* name : {"felt.png", "shoe.png"}) {
            ASSERT_TRUE(
                eng::Image(1024, 1024, {10, 120, 40, 255}).savePng((root_ / name).string()));
        }
        std::ofstream(root_ / "damaged.png") << "not a picture";
        std::ofstream(root_ / "cards.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
               "<key>ace</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
               "</dict><key>metadata</key><dict><key>textureFileName</key>"
               "<string>felt.png</string></dict></dict></plist>";
        std::ofstream(root_ / "notes.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict></dict></plist>";
        savedPaths_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({root_.string()});
        oldSink_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
        eng::Director::reset();
        director()->setRenderer(&renderer_);
    }
    void TearDown() override {
        eng::Director::reset();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cache()->removeAllTextures();
        eng::AutoreleasePool::shared().drain();
        eng::setLogSink(oldSink_);
        eng::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        fs::remove_all(root_);
    }
    // Runs frames until nothing waits to be decoded ahead (bounded).
    static void runFramesUntilPreloaded() {
        for (int frame = 0; frame < 5000 && cache()->pendingPreloads() > 0; ++frame) {
            director()->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(cache()->pendingPreloads(), 0u);
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : logs_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    static TextureCache* cache() { return TextureCache::getInstance(); }
    static eng::Director* director() { return eng::Director::getInstance(); }

    fs::path root_;
    std::vector<std::string> savedPaths_;
    std::vector<std::string> logs_;
    eng::LogSink oldSink_;
    PreparingRenderer renderer_;
};

TEST_F(DecodeAheadTest, TheFramesTakeThePicturesInAndHaveTheRendererUploadThem) {
    cache()->preloadImage("felt.png");
    cache()->preloadImage("shoe.png");
    cache()->preloadImage("felt.png");  // asked twice, decoded once
    EXPECT_EQ(cache()->textureForKey("felt.png"), nullptr);
    runFramesUntilPreloaded();
    eng::Texture2D* felt = cache()->textureForKey("felt.png");
    eng::Texture2D* shoe = cache()->textureForKey("shoe.png");
    ASSERT_NE(felt, nullptr);
    ASSERT_NE(shoe, nullptr);
    EXPECT_EQ(felt->getImage().getPixel(1023, 1023), eng::Color4B(10, 120, 40, 255));
    EXPECT_EQ(renderer_.prepared, (std::set<const eng::Texture2D*>{felt, shoe}));
    EXPECT_EQ(cache()->addImage("felt.png"), felt);
    EXPECT_EQ(cache()->count(), 2u);
}

TEST_F(DecodeAheadTest, APictureAskedForBeforeItsFrameComesIsDecodedOnce) {
    // Asked for at once (queued, or with the worker at it) and later (decoded, not yet taken
    // in): the texture the screen got stays the cache's, and is the only one made.
    for (bool waitForTheWorker : {false, true}) {
        SCOPED_TRACE(waitForTheWorker ? "decoded ahead" : "just queued");
        cache()->removeAllTextures();
        cache()->preloadImage("shoe.png");
        cache()->preloadImage("felt.png");
        // Time for the worker to finish both (either way the outcome must be the same).
        if (waitForTheWorker) std::this_thread::sleep_for(std::chrono::milliseconds(200));
        eng::Texture2D* felt = cache()->addImage("felt.png");
        ASSERT_NE(felt, nullptr);
        runFramesUntilPreloaded();
        EXPECT_EQ(cache()->textureForKey("felt.png"), felt);
        EXPECT_EQ(cache()->count(), 2u);
    }
}

TEST_F(DecodeAheadTest, AtlasPicturesAreDecodedAheadAndTheAtlasLoadsOnThem) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->preloadSpriteFramesWithFile("cards.plist");
    frames->preloadSpriteFramesWithFile("notes.plist");
    EXPECT_TRUE(logged("notes.plist is not an atlas"));
    runFramesUntilPreloaded();
    eng::Texture2D* felt = cache()->textureForKey("felt.png");
    ASSERT_NE(felt, nullptr);
    ASSERT_TRUE(frames->addSpriteFramesWithFile("cards.plist"));
    EXPECT_EQ(frames->spriteFrameByName("ace")->getTexture(), felt);
    EXPECT_EQ(cache()->count(), 1u);
}

TEST_F(DecodeAheadTest, BadPicturesAreLoggedAndLeftOut) {
    cache()->preloadImage("damaged.png");
    cache()->preloadImage("missing.png");
    runFramesUntilPreloaded();
    EXPECT_EQ(cache()->count(), 0u);
    EXPECT_TRUE(logged("damaged picture damaged.png"));
    EXPECT_EQ(cache()->addImage("damaged.png"), nullptr);
    EXPECT_TRUE(renderer_.prepared.empty());
}

TEST_F(DecodeAheadTest, NothingIsDecodedAheadWithoutARendererOrAfterTheCacheIsCleared) {
    director()->setRenderer(nullptr);
    cache()->preloadImage("felt.png");
    eng::SpriteFrameCache::getInstance()->preloadSpriteFramesWithFile("cards.plist");
    EXPECT_EQ(cache()->pendingPreloads(), 0u);

    director()->setRenderer(&renderer_);
    cache()->preloadImage("felt.png");
    cache()->preloadImage("shoe.png");
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->pendingPreloads(), 0u);
    for (int frame = 0; frame < 10; ++frame) director()->mainLoop();
    EXPECT_EQ(cache()->count(), 0u);
    EXPECT_TRUE(renderer_.prepared.empty());
}

}  // namespace
