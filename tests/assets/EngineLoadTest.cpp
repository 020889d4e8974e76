// Loads the written pack through the engine's own readers, as the game will, and expects
// every file to load without a single complaint in the log.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Catalogue.h"
#include "PackReader.h"
#include "SiblingApps.h"
#include "engine/BMFont.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/MenuItem.h"
#include "engine/Plist.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace {

// Records what a layout binds, answering yes to every member and selector.
class RecordingOwner : public eng::LayoutOwner {
public:
    bool assignMember(const std::string& name, eng::Node* node) override {
        members[name] = typeOf(node);
        return true;
    }
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override {
        selectors.insert(name);
        return [](eng::Ref*) {};
    }
    void onNodeLoaded() override { ++loaded; }

    std::map<std::string, std::string> members;
    std::set<std::string> selectors;
    int loaded = 0;

private:
    static std::string typeOf(eng::Node* n) {
        if (dynamic_cast<eng::MenuItemImage*>(n)) return "MenuItemImage";
        if (dynamic_cast<eng::LabelBMFont*>(n)) return "LabelBMFont";
        if (dynamic_cast<eng::LabelTTF*>(n)) return "LabelTTF";
        if (dynamic_cast<eng::Sprite*>(n)) return "Sprite";
        if (dynamic_cast<eng::ScrollView*>(n)) return "ScrollView";
        if (dynamic_cast<eng::Layer*>(n)) return "Layer";
        return "Node";
    }
};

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
        // Its companion for dense screens has the same glyphs at twice the figures.
        eng::BMFont* detail = eng::BMFont::createHighDetail(f.file);
        ASSERT_NE(detail, nullptr);
        EXPECT_NEAR(detail->getLineHeight(), 2 * font->getLineHeight(), 2);
        for (uint32_t c = 32; c <= 126; ++c) {
            const eng::BMGlyph* g = font->glyph(c);
            const eng::BMGlyph* d = detail->glyph(c);
            ASSERT_NE(d, nullptr) << c;
            EXPECT_NEAR(d->xAdvance, 2 * g->xAdvance, 1) << c;
            EXPECT_NEAR(d->rect.size.width, 2 * g->rect.size.width, 3) << c;
            EXPECT_NEAR(d->yOffset, 2 * g->yOffset, 3) << c;
        }
        EXPECT_NE(detail->pageTexture(0), nullptr);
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

// Read as a screen reads it: its atlases loaded, a loader under the root's class, an owner.
TEST_F(EngineLoad, LayoutsBuildAndBindEveryMemberAndSelector) {
    for (const auto& layout : assetgen::layouts()) {
        SCOPED_TRACE(layout.file);
        for (const std::string& atlas : layout.atlases)
            ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas));
        eng::LayoutReader::registerLoader(
            layout.rootClass, [] { return static_cast<eng::Node*>(eng::Layer::create()); });
        RecordingOwner owner;
        EXPECT_NE(eng::LayoutReader::readNodeGraphFromFile(layout.file, &owner), nullptr);
        eng::LayoutReader::unregisterLoader(layout.rootClass);
        std::map<std::string, std::string> expected;
        for (const auto& m : layout.members) expected[m.name] = m.nodeType;
        EXPECT_EQ(owner.members, expected);
        EXPECT_EQ(owner.selectors,
                  std::set<std::string>(layout.selectors.begin(), layout.selectors.end()));
        EXPECT_EQ(owner.loaded, 1);
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::AutoreleasePool::shared().drain();
    }
}
