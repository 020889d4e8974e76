// Loads the written pack through the engine's own readers, as the game will, and expects
// every file to load without a single complaint in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Catalogue.h"
#include "PackReader.h"
#include "SiblingApps.h"
#include "engine/BMFont.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

class EngineLoad : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({packtest::assetsDir() + "/"});
        previousSink_ = eng::setLogSink([this](const std::string& line) { log_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(previousSink_);
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::BMFont::purgeCache();
        eng::FileUtils::getInstance()->setSearchPaths(saved_);
        eng::AutoreleasePool::shared().drain();
        EXPECT_TRUE(log_.empty()) << "first log line: " << log_.front();
    }

    std::vector<std::string> log_;
    std::vector<std::string> saved_;
    eng::LogSink previousSink_;
};

}  // namespace

TEST_F(EngineLoad, AtlasesGiveEveryFrameAtItsSize) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    for (const auto& atlas : assetgen::atlases()) {
        SCOPED_TRACE(atlas.plist);
        ASSERT_TRUE(cache->addSpriteFramesWithFile(atlas.plist));
        for (const auto& f : atlas.frames) {
            eng::SpriteFrame* frame = cache->spriteFrameByName(f.name);
            ASSERT_NE(frame, nullptr) << f.name;
            EXPECT_EQ(frame->getRect().size, eng::Size(float(f.width), float(f.height))) << f.name;
            EXPECT_FALSE(frame->isRotated());
        }
    }
}

TEST_F(EngineLoad, LookupTablesAreDictionariesOfTexts) {
    for (const char* file : {"ResourcesMapping.plist", "gameitemposition.plist"}) {
        eng::Dictionary* d = eng::plist::dictionaryFromFile(file);
        ASSERT_NE(d, nullptr) << file;
        EXPECT_GT(d->count(), 50u) << file;
    }
}

TEST_F(EngineLoad, FontsHaveTheirGlyphsAndPage) {
    for (const auto& f : assetgen::fonts()) {
        SCOPED_TRACE(f.file);
        eng::BMFont* font = eng::BMFont::create(f.file);
        ASSERT_NE(font, nullptr);
        for (uint32_t c = 32; c <= 126; ++c) EXPECT_NE(font->glyph(c), nullptr) << c;
        EXPECT_NE(font->pageTexture(0), nullptr);
    }
}

TEST_F(EngineLoad, LooseImagesDecode) {
    for (const auto& img : assetgen::imageFiles()) {
        eng::Image image;
        ASSERT_TRUE(image.initWithFile(img.file)) << img.file;
        EXPECT_EQ(image.getWidth(), img.width) << img.file;
        EXPECT_EQ(image.getHeight(), img.height) << img.file;
    }
}

TEST_F(EngineLoad, LayoutsParseWithoutASkippedLine) {
    for (const auto& layout : assetgen::layouts()) {
        eng::LayoutRecord root;
        const std::string text = eng::FileUtils::getInstance()->getStringFromFile(layout.file);
        ASSERT_TRUE(eng::parseLayout(text, layout.file, root)) << layout.file;
        const std::string* cls = root.find("class");
        ASSERT_NE(cls, nullptr) << layout.file;
        EXPECT_EQ(*cls, layout.rootClass);
    }
}
