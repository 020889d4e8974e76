// The drawing functions of the asset art: every name of the vocabulary draws a real picture
// (not the placeholder) inside its frame, sizes are as the catalogue expects, and drawing
// is repeatable.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "art/Art.h"

// Fontconfig, which cairo's font faces use, keeps its parsed configuration until FcFini;
// this binary does not own fontconfig, so that one allocation is not ours to report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so";
}

namespace {

// Cairo's font and pattern caches are released when the tests are done.
class ArtCaches : public testing::Environment {
public:
    void TearDown() override { assetgen::releaseArtCaches(); }
};
const testing::Environment* const kArtCaches = testing::AddGlobalTestEnvironment(new ArtCaches);

struct Picture {
    int width, height;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, row by row

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Draws `art` into a w x h frame placed at (margin, margin) of a larger transparent surface.
Picture render(const std::string& art, int w, int h, int margin = 0) {
    Picture p{w + 2 * margin, h + 2 * margin, {}};
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, margin, margin);
    assetgen::drawArt(cr, w, h, art);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        p.pixels.insert(p.pixels.end(), row, row + p.width);
    }
    cairo_surface_destroy(s);
    return p;
}

Picture renderNatural(const std::string& art) {
    int w = 120, h = 80;
    assetgen::naturalSize(art, w, h);
    return render(art, w, h);
}

// The placeholder's frame is opaque magenta, a colour no picture of the pack uses.
int magentaPixels(const Picture& p) {
    int n = 0;
    for (uint32_t px : p.pixels) {
        uint32_t a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        if (a > 200 && r > 235 && g < 30 && b > 235) ++n;
    }
    return n;
}

int visiblePixels(const Picture& p) {
    int n = 0;
    for (uint32_t px : p.pixels) n += (px >> 24) > 16;
    return n;
}

const char* const kVocabulary[] = {
    "card:heart:1",
    "card:spade:7",
    "card:club:10",
    "card:diamond:11",
    "card:heart:12",
    "card:spade:13",
    "cardback",
    "chip:1",
    "chip:25",
    "chip:1000",
    "chip:100000",
    "felt:1",
    "felt:4",
    "felt:7",
    "felt:training",
    "moneybox:1",
    "moneybox:7",
    "button:green:normal:DEAL",
    "button:red:selected:EXIT",
    "button:grey:disabled:TRY_IT",
    "button:gold:normal:GET FREE CHIPS",
    "icon:back:normal",
    "icon:music_off:selected",
    "icon:lock:disabled",
    "icon:zebra:normal",
    "word:gold:BLACKJACK",
    "word:red:BUST",
    "word:blue:PUSH",
    "instruction:green:HIT:TAP_THE_TABLE",
    "text:20:white:Minimum bet",
    "text:56:gold:$",
    "text:18:ff8040:x",
    "panel:dark",
    "panel:light",
    "panel:wood",
    "panel:felt",
    "panel:gold",
    "cue:TAP_CHIPS_TO_BET",
    "badge:1",
    "badge:17",
    "badge:31",
    "badge:9:locked",
    "notice",
    "groove",
    "groove:fill",
    "shine:1",
    "shine:4",
    "sparkle",
    "shoe",
    "gauge:full",
    "gauge:empty",
    "notch",
    "shuffle:card:23",
    "shuffle:card:50",
    "shuffle:card:86",
    "shuffle:poker:3:40",
    "casino:1",
    "casino:2",
    "casino:3",
    "casino:4",
    "casino:5",
    "casino:6",
    "casino:7",
    "marker",
    "road:plain",
    "road:solid",
    "nameplate:3",
    "pot",
    "lockpanel",
    "unlock:5",
    "unlockshine",
    "splash",
    "homebg",
    "mapbg",
    "helppage:0",
    "helppage:1",
    "helppage:6",
    "promo:1",
    "promo:4",
    "solid:10:20:30:255",
    "gradient:0:0:0:255:255:255",
    "label:Hello",
};

TEST(Art, EveryVocabularyNameDrawsAPictureAndNoPlaceholder) {
    for (const char* art : kVocabulary) {
        Picture p = renderNatural(art);
        EXPECT_EQ(magentaPixels(p), 0) << art;
        EXPECT_GT(visiblePixels(p), 0) << art;
    }
}

TEST(Art, UnknownOrMalformedNamesShowThePlaceholder) {
    for (const char* art : {"nonsense", "felts:1", "card:cups:3", "card:heart:14", ""}) {
        EXPECT_GT(magentaPixels(render(art, 120, 60)), 0) << art;
    }
}

TEST(Art, NothingIsDrawnOutsideTheFrame) {
    // Pictures with shadows, glows and rotated parts, in frames other than their natural size.
    for (const char* art : {"panel:dark", "button:gold:normal:OK", "badge:20", "shine:2",
                            "unlockshine", "shuffle:card:40", "cue:HI", "splash", "nonsense",
                            "word:gold:A_VERY_LONG_WORD_INDEED", "text:40:white:too long"}) {
        const int w = 90, h = 50, m = 12;
        Picture p = render(art, w, h, m);
        int outside = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                bool inside = x >= m && x < m + w && y >= m && y < m + h;
                if (!inside && p.at(x, y) != 0) ++outside;
            }
        }
        EXPECT_EQ(outside, 0) << art;
    }
}

TEST(Art, NaturalSizes) {
    struct Case {
        const char* art;
        int w, h;
    };
    for (const Case& c :
         {Case{"card:club:5", 146, 198}, Case{"cardback", 146, 198}, Case{"chip:500", 77, 77},
          Case{"felt:3", 800, 480}, Case{"felt:training", 800, 480}, Case{"splash", 800, 480}}) {
        int w = 0, h = 0;
        ASSERT_TRUE(assetgen::naturalSize(c.art, w, h)) << c.art;
        EXPECT_EQ(w, c.w) << c.art;
        EXPECT_EQ(h, c.h) << c.art;
    }
    int w = 0, h = 0;
    for (const char* art : {"panel:dark", "solid:1:2:3:4", "label:x", "nonsense"}) {
        EXPECT_FALSE(assetgen::naturalSize(art, w, h)) << art;
    }
    // Text pictures are measured: a longer text is wider at the same height.
    int shortW = 0, shortH = 0, longW = 0, longH = 0;
    ASSERT_TRUE(assetgen::naturalSize("word:gold:WIN", shortW, shortH));
    ASSERT_TRUE(assetgen::naturalSize("word:gold:INSURANCE", longW, longH));
    EXPECT_GT(longW, shortW);
    EXPECT_EQ(longH, shortH);
}

TEST(Art, CardsAndChipsDifferFromEachOther) {
    // A mix-up in the tables of suits, ranks or denominations makes two pictures equal.
    std::vector<Picture> seen;
    std::vector<std::string> names;
    for (const char* suit : {"heart", "spade", "club", "diamond"}) {
        for (int rank = 1; rank <= 13; ++rank)
            names.push_back(std::string("card:") + suit + ":" + std::to_string(rank));
    }
    for (int v : {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000})
        names.push_back("chip:" + std::to_string(v));
    for (int n = 1; n <= 7; ++n) names.push_back("felt:" + std::to_string(n));
    for (int n = 1; n <= 31; ++n) names.push_back("badge:" + std::to_string(n));
    for (const std::string& name : names) {
        Picture p = render(name, 48, 64);  // small frames keep this quick
        for (size_t i = 0; i < seen.size(); ++i) {
            EXPECT_NE(p.pixels, seen[i].pixels) << name << " looks like " << names[i];
        }
        seen.push_back(std::move(p));
    }
}

TEST(Art, DrawingIsRepeatable) {
    for (const char* art : {"felt:2", "shuffle:poker:2:60", "word:green:WIN", "mapbg"}) {
        EXPECT_EQ(renderNatural(art).pixels, renderNatural(art).pixels) << art;
    }
}

TEST(Art, ContactSheetIsWritten) {
    std::string path = testing::TempDir() + "art_contact_sheet.png";
    std::vector<assetgen::SheetItem> items = {{"a card", "card:heart:1", 146, 198},
                                              {"a chip", "chip:5", 77, 77},
                                              {"a gap", "nonsense", 60, 30}};
    ASSERT_TRUE(assetgen::writeContactSheet(path, items));
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    EXPECT_GE(cairo_image_surface_get_width(s), 146 + 77 + 60);
    EXPECT_GE(cairo_image_surface_get_height(s), 198);
    cairo_surface_destroy(s);
    std::remove(path.c_str());
    EXPECT_FALSE(assetgen::writeContactSheet("/nonexistent-dir/x.png", items));
}

}  // namespace
