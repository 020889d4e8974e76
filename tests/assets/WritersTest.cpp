// The packer and the binary writers, on small inputs where a fault shows.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "PackReader.h"
#include "Packer.h"
#include "Writers.h"

namespace {

// The readers take std::string; building it from the range keeps zero bytes, which binary output
// contains.
std::string asString(const assetgen::Bytes& b) {
    return std::string(b.begin(), b.end());
}

}  // namespace

// Checks the properties of a packing rather than exact positions, so another arrangement that fits
// and keeps the gap also passes.
TEST(Packer, PlacesEveryRectInsideWithoutTouching) {
    const std::vector<std::vector<std::pair<int, int>>> cases = {
        {{10, 10}},
        {{800, 480}, {200, 50}},
        {{3000, 20}, {10, 10}},  // wider than the width limit
        {{77, 77}, {77, 77}, {77, 77}, {77, 77}, {77, 77}, {77, 77}, {77, 77}, {77, 77}},
        {{2, 40}, {120, 90}, {260, 64}, {1, 1}, {130, 110}, {64, 64}, {64, 64}},
    };
    for (const auto& sizes : cases) {
        std::vector<assetgen::PackRect> rects;
        for (const auto& s : sizes) rects.push_back({s.first, s.second, 0, 0});
        // The gap of 2 passed here is the same 2 used in the distance check below. Positions are
        // read back from rects itself.
        const assetgen::PackResult r = assetgen::packRects(rects, 2, 2048);
        for (size_t i = 0; i < rects.size(); ++i) {
            const auto& a = rects[i];
            EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= r.width &&
                        a.y + a.height <= r.height);
            for (size_t j = 0; j < i; ++j) {
                const auto& b = rects[j];
                // A gap along one axis is enough: a rect 10 wide at x 0 allows a neighbour from x
                // 12 on, whatever their rows.
                const bool apart = a.x >= b.x + b.width + 2 || b.x >= a.x + a.width + 2 ||
                                   a.y >= b.y + b.height + 2 || b.y >= a.y + a.height + 2;
                EXPECT_TRUE(apart) << "rects " << i << " and " << j << " are closer than 2";
            }
        }
    }
}

TEST(Writers, PvrCczHoldsStraightAlphaRowsTopToBottom) {
    // Cairo keeps ARGB32 premultiplied, so half-transparent red is stored with red near 128.
    // Getting 255 back proves that the alpha was divided out.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 3);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);  // half-transparent red on the top row only
    cairo_rectangle(cr, 0, 0, 2, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    assetgen::Bytes out;
    ASSERT_TRUE(assetgen::encodePvrCcz(s, out));
    int w = 0, h = 0;
    std::string why;
    ASSERT_TRUE(packtest::pvrCczSize(asString(out), w, h, &why)) << why;
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 3);

    // pvrCczSize reports only dimensions, so the pixel values are checked on a direct conversion
    // of the same surface.
    const assetgen::Bytes rgba = assetgen::surfaceToRgba(s);
    ASSERT_EQ(rgba.size(), 2u * 3 * 4);
    EXPECT_EQ(rgba[0], 255);  // red not darkened by its alpha
    EXPECT_EQ(rgba[1], 0);
    EXPECT_NEAR(rgba[3], 128, 1);
    // Row 2 starts at byte 2 * 4 * 2 = 16, and its first alpha is at 19. A flipped image would
    // have the red row here.
    EXPECT_EQ(rgba[2 * 4 * 2 + 3], 0);  // bottom row transparent
    cairo_surface_destroy(s);
}

TEST(Writers, WavHeaderDescribesTheSamples) {
    // Three 16-bit mono samples make 6 data bytes; readWav also checks both stored lengths against
    // the real size.
    const auto wav = packtest::readWav(asString(assetgen::encodeWav({1, -1, 300}, 1, 44100)));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->format, 1);
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 44100);
    EXPECT_EQ(wav->bits, 16);
    EXPECT_EQ(wav->dataBytes, 6u);
}

// Covers key and value separately, since each is written into its own element.
TEST(Writers, PlistTextsAreEscaped) {
    const std::string xml = assetgen::plistOfStrings({{"a&b", "<x>"}});
    EXPECT_NE(xml.find("<key>a&amp;b</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string>&lt;x&gt;</string>"), std::string::npos);
}
