#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LogCapture.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/SoftwareRenderer.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using eng::AffineTransform;
using eng::DrawList;
using eng::LabelBMFont;
using eng::LabelTTF;
using eng::Rect;
using eng::Size;

// Sets the director's render scale for a test and puts it back after.
struct RenderScale {
    explicit RenderScale(float scale) { set(scale); }
    ~RenderScale() { set(1); }
    static void set(float scale) { eng::Director::getInstance()->setRenderScale(scale); }
};

DrawList drawn(eng::Node* node) {
    DrawList list;
    node->visit(list, AffineTransform::identity(), 255);
    return list;
}

// The quad's corners as a rectangle (for axis-aligned quads).
Rect bounds(const eng::DrawQuad& q) {
    return Rect(q.corners[0].position.x, q.corners[0].position.y,
                q.corners[2].position.x - q.corners[0].position.x,
                q.corners[2].position.y - q.corners[0].position.y);
}

// A font with 'A' (advance 10), 'B' (advance 12) and a space, line height 20, kerning A->B -2.
class LabelBMFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("label-" + std::to_string(getpid()));
        fs::create_directories(root_ / "fonts");
        ASSERT_TRUE(
            eng::Image(64, 32, {255, 255, 255, 255}).savePng((root_ / "fonts/f.png").string()));
        std::ofstream(root_ / "fonts/f.fnt")
            << "info face=\"T\" size=20\n"
               "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\n"
               "page id=0 file=\"f.png\"\n"
               "chars count=3\n"
               "char id=65 x=0 y=0 width=8 height=14 xoffset=1 yoffset=2 xadvance=10 page=0\n"
               "char id=66 x=10 y=0 width=9 height=16 xoffset=0 yoffset=0 xadvance=12 page=0\n"
               "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n"
               "kerning first=65 second=66 amount=-2\n";
        saved_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({root_.string()});
    }
    void TearDown() override {
        eng::BMFont::purgeCache();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::AutoreleasePool::shared().drain();
        eng::FileUtils::getInstance()->setSearchPaths(saved_);
        fs::remove_all(root_);
    }
    fs::path root_;
    std::vector<std::string> saved_;
};

TEST_F(LabelBMFontTest, ContentSizeFollowsTheTextAndItsLines) {
    struct Case {
        const char* text;
        Size size;
        std::size_t quads;
    };
    const Case cases[] = {
        {"", {0, 0}, 0},
        {"A", {10, 20}, 1},
        {"AB", {20, 20}, 2},  // kerning pulls B 2 closer
        {"BA", {22, 20}, 2},
        {"A B", {27, 20}, 2},  // the space advances but draws nothing
        {"AB\nA", {20, 40}, 3},
        {"A\n\nBB", {24, 60}, 3},
        {"A?\xC3\xA9Z", {10, 20}, 1},  // characters the font lacks are skipped
    };
    for (const Case& c : cases) {
        LabelBMFont* label = LabelBMFont::create(c.text, "fonts/f.fnt");
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
        EXPECT_EQ(drawn(label).quads().size(), c.quads) << c.text;
        EXPECT_EQ(label->getString(), c.text);
    }
}

TEST_F(LabelBMFontTest, GlyphQuadsSitOnTheirLinesAroundTheCentreAnchor) {
    LabelBMFont* label = LabelBMFont::create("AB\nA", "fonts/f.fnt");
    EXPECT_EQ(label->getAnchorPoint(), eng::Point(0.5f, 0.5f));
    label->setPosition(100, 100);  // content 20 x 40: the label spans (90, 80) to (110, 120)
    label->setColor(eng::Color3B(10, 20, 30));
    label->setOpacity(200);
    DrawList list = drawn(label);
    ASSERT_EQ(list.quads().size(), 3u);
    // 'A' on the first line: top of the line at 120, 2 below it, 1 in from the left.
    EXPECT_EQ(bounds(list.quads()[0]), Rect(91, 104, 8, 14));
    // 'B' after A's advance of 10 minus 2 of kerning.
    EXPECT_EQ(bounds(list.quads()[1]), Rect(98, 104, 9, 16));
    // 'A' on the second line, 20 lower.
    EXPECT_EQ(bounds(list.quads()[2]), Rect(91, 84, 8, 14));
    const eng::DrawQuad& b = list.quads()[1];
    EXPECT_FLOAT_EQ(b.corners[0].u, 10 / 64.0f);
    EXPECT_FLOAT_EQ(b.corners[0].v, 16 / 32.0f);
    EXPECT_FLOAT_EQ(b.corners[2].u, 19 / 64.0f);
    EXPECT_FLOAT_EQ(b.corners[2].v, 0);
    EXPECT_EQ(b.color, eng::Color4B(10, 20, 30, 200));
    label->setString("A");
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
    EXPECT_EQ(drawn(label).quads().size(), 1u);
}

TEST_F(LabelBMFontTest, LineWidthBreaksBetweenWords) {
    struct Case {
        const char* text;
        float width;
        Size size;
        std::size_t quads;
    };
    const Case cases[] = {
        {"AA AA AA", 30, {20, 60}, 6},
        {"AA AA", 45, {45, 20}, 4},  // exactly fits
        {"AA AA", 44, {20, 40}, 4},
        {"AAAA B", 25, {40, 40}, 5},  // a word wider than the line keeps a line of its own
        {"AA\nAA AA", 30, {20, 60}, 6},
        {"AA AA AA", 0, {70, 20}, 6},  // no width: no breaks
    };
    for (const Case& c : cases) {
        LabelBMFont* label = LabelBMFont::create(c.text, "fonts/f.fnt", c.width);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text << " in " << c.width;
        EXPECT_EQ(drawn(label).quads().size(), c.quads) << c.text << " in " << c.width;
    }
}

TEST_F(LabelBMFontTest, ShorterLinesAlignAgainstTheWidest) {
    // "AAAA" is 40 wide, "B" 12: B starts at 0, 14 or 28.
    const std::pair<eng::TextHAlignment, float> cases[] = {{eng::TextHAlignment::Left, 0},
                                                           {eng::TextHAlignment::Center, 14},
                                                           {eng::TextHAlignment::Right, 28}};
    for (const auto& c : cases) {
        LabelBMFont* label = LabelBMFont::create("AAAA\nB", "fonts/f.fnt", 0, c.first);
        label->setAnchorPoint(eng::Point(0, 0));
        DrawList list = drawn(label);
        ASSERT_EQ(list.quads().size(), 5u);
        EXPECT_EQ(bounds(list.quads()[4]), Rect(c.second, 4, 9, 16));
        EXPECT_EQ(bounds(list.quads()[0]), Rect(1, 24, 8, 14));
    }
}

TEST_F(LabelBMFontTest, MissingFontGivesALabelThatDrawsNothing) {
    LogCapture logs;
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/none.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_TRUE(drawn(label).quads().empty());
    EXPECT_FALSE(logs.lines.empty());
    // A page texture that cannot be loaded drops the glyphs, not the label.
    fs::remove(root_ / "fonts/f.png");
    LabelBMFont* noPage = LabelBMFont::create("AB", "fonts/f.fnt");
    EXPECT_EQ(noPage->getContentSize(), Size(20, 20));
    EXPECT_TRUE(drawn(noPage).quads().empty());
}

// A dense screen draws the glyphs from the font's high-detail companion at design size; the
// layout stays the font's own, and a label follows the scale from one frame to the next.
TEST_F(LabelBMFontTest, DenseScreensDrawFromTheHighDetailCompanion) {
    ASSERT_TRUE(
        eng::Image(128, 64, {255, 255, 255, 255}).savePng((root_ / "fonts/f@2x.png").string()));
    // Twice the figures, with 'A' placed half a unit further right and one lower.
    std::ofstream(root_ / "fonts/f@2x.fnt")
        << "info face=\"T\" size=40\n"
           "common lineHeight=40 base=32 scaleW=128 scaleH=64 pages=1\n"
           "page id=0 file=\"f@2x.png\"\n"
           "chars count=3\n"
           "char id=65 x=0 y=0 width=16 height=28 xoffset=3 yoffset=6 xadvance=20 page=0\n"
           "char id=66 x=20 y=0 width=18 height=32 xoffset=0 yoffset=0 xadvance=24 page=0\n"
           "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n";
    fs::copy_file(root_ / "fonts/f.fnt", root_ / "fonts/plain.fnt");  // no companion
    RenderScale scale(1);
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/f.fnt");
    LabelBMFont* plain = LabelBMFont::create("AB", "fonts/plain.fnt");
    label->setAnchorPoint(eng::Point(0, 0));
    plain->setAnchorPoint(eng::Point(0, 0));
    struct Case {
        float renderScale;
        bool detailed;
    };
    for (const Case& c :
         {Case{1, false}, Case{1.3f, false}, Case{1.5f, true}, Case{2.6f, true}, Case{1, false}}) {
        SCOPED_TRACE(c.renderScale);
        RenderScale::set(c.renderScale);
        DrawList list = drawn(label);
        EXPECT_EQ(label->getContentSize(), Size(20, 20));
        ASSERT_EQ(list.quads().size(), 2u);
        EXPECT_EQ(bounds(list.quads()[0]), c.detailed ? Rect(1.5f, 3, 8, 14) : Rect(1, 4, 8, 14));
        EXPECT_EQ(bounds(list.quads()[1]), Rect(8, 4, 9, 16));
        EXPECT_EQ(list.quads()[1].texture->getPixelsWide(), c.detailed ? 128 : 64);
        EXPECT_FLOAT_EQ(list.quads()[1].corners[0].u, c.detailed ? 20 / 128.0f : 10 / 64.0f);
        // A font without a companion draws its own glyphs at any scale.
        DrawList own = drawn(plain);
        ASSERT_EQ(own.quads().size(), 2u);
        EXPECT_EQ(bounds(own.quads()[0]), Rect(1, 4, 8, 14));
        EXPECT_EQ(own.quads()[0].texture->getPixelsWide(), 64);
    }
    // A damaged companion is reported once; its labels draw the font's own glyphs.
    fs::copy_file(root_ / "fonts/f.fnt", root_ / "fonts/bad.fnt");
    std::ofstream(root_ / "fonts/bad@2x.fnt") << "common lineHeight=x\n";
    RenderScale::set(2);
    LogCapture logs;
    std::vector<std::size_t> logged;
    for (const char* text : {"A", "B"}) {
        LabelBMFont* damaged = LabelBMFont::create(text, "fonts/bad.fnt");
        DrawList list = drawn(damaged);
        ASSERT_EQ(list.quads().size(), 1u);
        EXPECT_EQ(list.quads()[0].texture->getPixelsWide(), 64);
        logged.push_back(logs.lines.size());
    }
    EXPECT_GT(logged[0], 0u);
    EXPECT_EQ(logged[1], logged[0]);
}

// Counts pixels with some coverage.
int inked(const eng::Image& image) {
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) n += image.getPixel(x, y).a > 0;
    }
    return n;
}

TEST(LabelTTF, RendersTextThatFollowsStringAndSize) {
    LabelTTF* label = LabelTTF::create("Blackjack", "Arial", 24);
    ASSERT_NE(label->getTexture(), nullptr);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 50);
    EXPECT_GT(small.height, 20);
    EXPECT_GT(inked(label->getTexture()->getImage()), 50);

    label->setString("Blackjack pays 3 to 2");
    EXPECT_GT(label->getContentSize().width, small.width);
    label->setFontSize(48);
    EXPECT_GT(label->getContentSize().height, small.height * 1.5f);
    label->setString("two\nlines");
    float twoLines = label->getContentSize().height;
    label->setString("one line");
    EXPECT_GT(twoLines, label->getContentSize().height * 1.5f);

    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(drawn(label).quads().empty());
    eng::AutoreleasePool::shared().drain();
}

// Damaged layouts can ask for any text and size; the label refuses what would take gigabytes.
TEST(LabelTTF, RefusesPicturesTooLargeToDraw) {
    LogCapture logs;
    LabelTTF* huge = LabelTTF::create(std::string(1500, 'W'), "Arial", 400);
    EXPECT_EQ(huge->getTexture(), nullptr);
    LabelTTF* boxed = LabelTTF::create("x", "Arial", 12, Size(1e9f, 10), eng::TextHAlignment::Left);
    EXPECT_EQ(boxed->getTexture(), nullptr);
    EXPECT_EQ(logs.lines.size(), 2u);
    eng::AutoreleasePool::shared().drain();
}

TEST(LabelTTF, DrawsTintedPixelsInsideItsDimensions) {
    LabelTTF* label =
        LabelTTF::create("21", "Arial-ItalicMT", 30, Size(100, 40), eng::TextHAlignment::Right);
    EXPECT_EQ(label->getContentSize(), Size(100, 40));
    label->setColor(eng::Color3B(255, 0, 0));
    label->setAnchorPoint(eng::Point(0, 0));
    eng::SoftwareRenderer renderer(100, 40);
    renderer.render(drawn(label), Size(100, 40));
    const eng::Image& out = renderer.getImage();
    int red = 0, leftHalf = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            eng::Color4B c = out.getPixel(x, y);
            EXPECT_EQ(c.g, 0);
            if (c.r > 128) {
                ++red;
                leftHalf += x < 50;
            }
        }
    }
    EXPECT_GT(red, 30);
    EXPECT_EQ(leftHalf, 0);  // right-aligned
    eng::AutoreleasePool::shared().drain();
}

// On a dense screen the text's picture holds the output's pixels and is shown at design size.
TEST(LabelTTF, DenseScreensGetTextDrawnAtTheirDetail) {
    RenderScale scale(1);
    LabelTTF* label = LabelTTF::create("Blackjack", "Arial", 24);
    LabelTTF* boxed =
        LabelTTF::create("21", "Arial", 30, Size(100, 40), eng::TextHAlignment::Right);
    ASSERT_NE(label->getTexture(), nullptr);
    const Size designSize = label->getContentSize();
    const int designPixels = label->getTexture()->getPixelsWide();
    for (float renderScale : {2.0f, 3.0f, 1.0f}) {
        SCOPED_TRACE(renderScale);
        RenderScale::set(renderScale);
        DrawList list = drawn(label);  // the first draw at a new scale draws the text again
        ASSERT_EQ(list.quads().size(), 1u);
        EXPECT_NEAR(label->getTexture()->getPixelsWide(), designPixels * renderScale,
                    2 * renderScale);
        EXPECT_NEAR(label->getContentSize().width, designSize.width, 2);
        EXPECT_NEAR(label->getContentSize().height, designSize.height, 2);
        EXPECT_EQ(bounds(list.quads()[0]).size, label->getContentSize());

        ASSERT_EQ(drawn(boxed).quads().size(), 1u);
        EXPECT_EQ(boxed->getContentSize(), Size(100, 40));
        EXPECT_EQ(boxed->getTexture()->getPixelsWide(), int(100 * renderScale));
        EXPECT_EQ(boxed->getTexture()->getPixelsHigh(), int(40 * renderScale));
    }
    eng::AutoreleasePool::shared().drain();
}

TEST(LabelTTF, FontNamesResolveThroughTheRegistry) {
    EXPECT_NE(LabelTTF::fontFileFor("Arial").find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(LabelTTF::fontFileFor("Arial-ItalicMT").find("DejaVuSans-Oblique.ttf"),
              std::string::npos);
    EXPECT_NE(LabelTTF::fontFileFor("Helvetica").find("DejaVuSans.ttf"), std::string::npos);
    LabelTTF::registerFont("Broken", "fonts/not-there.ttf");
    EXPECT_EQ(LabelTTF::fontFileFor("Broken"), "fonts/not-there.ttf");
    LogCapture logs;
    LabelTTF* label = LabelTTF::create("x", "Broken", 20);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(drawn(label).quads().empty());
    EXPECT_FALSE(logs.lines.empty());
    eng::AutoreleasePool::shared().drain();
}

}  // namespace
