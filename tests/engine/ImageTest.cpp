#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LogCapture.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PvrCcz.h"
#include "engine/TextureCache.h"

namespace {

namespace fs = std::filesystem;
using eng::Color4B;
using eng::Image;
namespace pvrccz = eng::pvrccz;

// A 3x2 picture with distinct pixels, including transparent and half-transparent ones.
Image sampleImage() {
    Image image(3, 2);
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {0, 255, 0, 128});
    image.setPixel(2, 0, {0, 0, 255, 0});
    image.setPixel(0, 1, {10, 20, 30, 40});
    image.setPixel(1, 1, {255, 255, 255, 255});
    image.setPixel(2, 1, {1, 2, 3, 250});
    return image;
}

void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 0; s < 32; s += 8) out.push_back(uint8_t(v >> s));
}

// Uncompressed PVR v3 RGBA8888: header, `metadata` bytes of metadata, then `pixels`.
std::vector<uint8_t> pvr3(uint32_t w, uint32_t h, uint32_t flags, uint32_t metadata,
                          const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> out;
    putLe32(out, 0x03525650);
    putLe32(out, flags);
    for (char c : {'r', 'g', 'b', 'a'}) out.push_back(uint8_t(c));
    for (int i = 0; i < 4; ++i) out.push_back(8);
    putLe32(out, 0);
    putLe32(out, 0);
    putLe32(out, h);
    putLe32(out, w);
    for (int i = 0; i < 4; ++i) putLe32(out, 1);
    putLe32(out, metadata);
    out.insert(out.end(), metadata, 0xAB);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

TEST(Image, PngRoundTripThroughAFileKeepsEveryPixel) {
    fs::path path = fs::temp_directory_path() / ("image-" + std::to_string(getpid()) + ".png");
    Image original = sampleImage();
    ASSERT_TRUE(original.savePng(path.string()));
    Image loaded;
    ASSERT_TRUE(loaded.initWithFile(path.string()));
    EXPECT_EQ(loaded.getWidth(), 3);
    EXPECT_EQ(loaded.getHeight(), 2);
    EXPECT_EQ(loaded.getPixels(), original.getPixels());
    fs::remove(path);
}

// An 8 x 8 JPEG of one colour, (200, 40, 40), at quality 50.
const uint8_t kJpeg[] = {
    0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
    0x00, 0x01, 0x00, 0x00, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x10, 0x0b, 0x0c, 0x0e, 0x0c, 0x0a, 0x10,
    0x0e, 0x0d, 0x0e, 0x12, 0x11, 0x10, 0x13, 0x18, 0x28, 0x1a, 0x18, 0x16, 0x16, 0x18, 0x31, 0x23,
    0x25, 0x1d, 0x28, 0x3a, 0x33, 0x3d, 0x3c, 0x39, 0x33, 0x38, 0x37, 0x40, 0x48, 0x5c, 0x4e, 0x40,
    0x44, 0x57, 0x45, 0x37, 0x38, 0x50, 0x6d, 0x51, 0x57, 0x5f, 0x62, 0x67, 0x68, 0x67, 0x3e, 0x4d,
    0x71, 0x79, 0x70, 0x64, 0x78, 0x5c, 0x65, 0x67, 0x63, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x11, 0x12,
    0x12, 0x18, 0x15, 0x18, 0x2f, 0x1a, 0x1a, 0x2f, 0x63, 0x42, 0x38, 0x42, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63,
    0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0x63, 0xff, 0xc0,
    0x00, 0x11, 0x08, 0x00, 0x08, 0x00, 0x08, 0x03, 0x01, 0x22, 0x00, 0x02, 0x11, 0x01, 0x03, 0x11,
    0x01, 0xff, 0xc4, 0x00, 0x1f, 0x00, 0x00, 0x01, 0x05, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09,
    0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x10, 0x00, 0x02, 0x01, 0x03, 0x03, 0x02, 0x04, 0x03, 0x05,
    0x05, 0x04, 0x04, 0x00, 0x00, 0x01, 0x7d, 0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21,
    0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23,
    0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17,
    0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a,
    0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a,
    0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
    0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7,
    0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5,
    0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1,
    0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa, 0xff, 0xc4, 0x00, 0x1f, 0x01, 0x00, 0x03,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0xff, 0xc4, 0x00, 0xb5, 0x11, 0x00,
    0x02, 0x01, 0x02, 0x04, 0x04, 0x03, 0x04, 0x07, 0x05, 0x04, 0x04, 0x00, 0x01, 0x02, 0x77, 0x00,
    0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13,
    0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15,
    0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27,
    0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
    0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69,
    0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88,
    0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6,
    0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4,
    0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9,
    0xfa, 0xff, 0xda, 0x00, 0x0c, 0x03, 0x01, 0x00, 0x02, 0x11, 0x03, 0x11, 0x00, 0x3f, 0x00, 0xcb,
    0xa2, 0x8a, 0x2b, 0x88, 0xfa, 0x63, 0xff, 0xd9,
};

TEST(Image, DecodesJpegToOpaqueRgba) {
    Image image;
    ASSERT_TRUE(image.initWithData(kJpeg, sizeof kJpeg));
    ASSERT_EQ(image.getWidth(), 8);
    ASSERT_EQ(image.getHeight(), 8);
    Color4B c = image.getPixel(3, 5);
    EXPECT_NEAR(c.r, 200, 8);
    EXPECT_NEAR(c.g, 40, 8);
    EXPECT_NEAR(c.b, 40, 8);
    EXPECT_EQ(c.a, 255);
}

TEST(Image, DamagedBytesGiveAnEmptyImageAndALogLine) {
    fs::path path = fs::temp_directory_path() / ("image-t-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(sampleImage().savePng(path.string()));
    std::vector<uint8_t> png = eng::FileUtils::getInstance()->getFileData(path.string());
    fs::remove(path);
    ASSERT_GT(png.size(), 40u);
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'},
        std::vector<uint8_t>(png.begin(), png.begin() + 40),  // truncated
    };
    for (const auto& bytes : cases) {
        LogCapture logs;
        Image image(2, 2);
        EXPECT_FALSE(image.initWithData(bytes.data(), bytes.size()));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_FALSE(logs.lines.empty());
    }
    LogCapture logs;
    Image image;
    EXPECT_FALSE(image.initWithFile("no-such-picture.png"));
    EXPECT_FALSE(image.savePng((fs::temp_directory_path() / "empty.png").string()));
    EXPECT_FALSE(image.initWithRawData(2, 2, std::vector<uint8_t>(15)));
    EXPECT_EQ(logs.lines.size(), 3u);
}

TEST(PvrCcz, EncodeDecodeRoundTripUpToPremultiplyRounding) {
    Image original = sampleImage();
    std::vector<uint8_t> bytes = pvrccz::encode(original);
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CCZ!");
    // Whether or not every PVR is declared premultiplied, the flagged file reads the same.
    for (auto mode : {pvrccz::Premultiplied::AsFlagged, pvrccz::Premultiplied::Always}) {
        Image decoded;
        ASSERT_TRUE(pvrccz::decode(bytes.data(), bytes.size(), decoded, mode));
        ASSERT_EQ(decoded.getWidth(), 3);
        ASSERT_EQ(decoded.getHeight(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                Color4B in = original.getPixel(x, y), out = decoded.getPixel(x, y);
                SCOPED_TRACE(testing::Message() << x << "," << y);
                EXPECT_EQ(out.a, in.a);
                if (in.a == 0) {
                    EXPECT_EQ(out, Color4B(0, 0, 0, 0));
                    continue;
                }
                // Premultiplied storage keeps about 8 bits of alpha-scaled colour.
                int tolerance = in.a == 255 ? 0 : 1 + 128 / in.a;
                EXPECT_NEAR(out.r, in.r, tolerance);
                EXPECT_NEAR(out.g, in.g, tolerance);
                EXPECT_NEAR(out.b, in.b, tolerance);
            }
        }
    }
    EXPECT_TRUE(pvrccz::encode(Image()).empty());
}

TEST(PvrCcz, DamagedContainersAreRejected) {
    const std::vector<uint8_t> good = pvrccz::encode(sampleImage());
    auto with = [&](std::size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    auto declaredLength = [&](int32_t delta) {
        std::vector<uint8_t> b = good;
        uint32_t len = uint32_t(b[12]) << 24 | uint32_t(b[13]) << 16 | uint32_t(b[14]) << 8 | b[15];
        len = uint32_t(int64_t(len) + delta);
        for (int i = 0; i < 4; ++i) b[12 + i] = uint8_t(len >> (24 - 8 * i));
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 16)},
        {"truncated stream", std::vector<uint8_t>(good.begin(), good.end() - 5)},
        {"bad magic", with(0, 'X')},
        {"unknown compression", with(5, 1)},
        {"future version", with(7, 3)},
        {"length says more", declaredLength(+1)},
        {"length says less", declaredLength(-1)},
        {"length over the cap", declaredLength(int32_t(pvrccz::kMaxInflatedSize))},
        {"corrupt stream", with(good.size() / 2 + 8, uint8_t(good[good.size() / 2 + 8] ^ 0x5a))},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        Image image(1, 1);
        EXPECT_FALSE(pvrccz::decode(c.bytes.data(), c.bytes.size(), image)) << c.name;
        EXPECT_TRUE(image.isEmpty()) << c.name;
        EXPECT_FALSE(logs.lines.empty()) << c.name;
    }
}

TEST(PvrCcz, ReadsVersion3WithMetadataAndPremultipliedAlpha) {
    Image image;
    ASSERT_TRUE(
        pvrccz::decodePvr(pvr3(1, 2, 0, 7, {1, 2, 3, 4, 5, 6, 7, 8}).data(), 52 + 7 + 8, image));
    EXPECT_EQ(image.getPixel(0, 0), Color4B(1, 2, 3, 4));
    EXPECT_EQ(image.getPixel(0, 1), Color4B(5, 6, 7, 8));
    // Premultiplied pixels come back to straight alpha.
    std::vector<uint8_t> pm = pvr3(1, 1, 0x02, 0, {64, 0, 128, 128});
    ASSERT_TRUE(pvrccz::decodePvr(pm.data(), pm.size(), image));
    EXPECT_EQ(image.getPixel(0, 0), Color4B(128, 0, 255, 128));
    // Unflagged pixels are straight unless every PVR is declared premultiplied.
    std::vector<uint8_t> plain = pvr3(1, 1, 0, 0, {64, 0, 128, 128});
    ASSERT_TRUE(pvrccz::decodePvr(plain.data(), plain.size(), image));
    EXPECT_EQ(image.getPixel(0, 0), Color4B(64, 0, 128, 128));
    ASSERT_TRUE(
        pvrccz::decodePvr(plain.data(), plain.size(), image, pvrccz::Premultiplied::Always));
    EXPECT_EQ(image.getPixel(0, 0), Color4B(128, 0, 255, 128));
}

TEST(PvrCcz, ReadsVersion2Rgba8888) {
    std::vector<uint8_t> b;
    for (uint32_t v : {52u, 1u, 2u, 0u, 0x8012u, 8u, 32u, 0xff000000u, 0xff0000u, 0xff00u, 0xffu,
                       0x21525650u, 1u}) {
        putLe32(b, v);
    }
    for (uint8_t v : {9, 8, 7, 6, 5, 4, 3, 2}) b.push_back(v);
    Image image;
    ASSERT_TRUE(pvrccz::decodePvr(b.data(), b.size(), image));
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getPixel(1, 0), Color4B(5, 4, 3, 2));
    // A data length beyond the bytes present, and an unsupported format.
    std::vector<uint8_t> lying = b;
    lying[20] = 9;
    std::vector<uint8_t> rgb565 = b;
    rgb565[16] = 0x13;
    LogCapture logs;
    EXPECT_FALSE(pvrccz::decodePvr(lying.data(), lying.size(), image));
    EXPECT_FALSE(pvrccz::decodePvr(rgb565.data(), rgb565.size(), image));
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST(PvrCcz, DamagedPvrHeadersAreRejected) {
    const std::vector<uint8_t> px(16, 0x7f);
    std::vector<uint8_t> wrongFormat = pvr3(2, 2, 0, 0, px);
    wrongFormat[8] = 'b';
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"short header", std::vector<uint8_t>(30, 0)},
        {"unknown magic", std::vector<uint8_t>(60, 0x11)},
        {"pixels short", pvr3(3, 2, 0, 0, px)},
        {"metadata longer than data", pvr3(2, 2, 0, 1000, {})},
        {"zero width", pvr3(0, 2, 0, 0, px)},
        {"huge size", pvr3(100000, 100000, 0, 0, px)},
        {"channel order", wrongFormat},
    };
    for (const auto& c : cases) {
        LogCapture logs;
        Image image;
        EXPECT_FALSE(pvrccz::decodePvr(c.bytes.data(), c.bytes.size(), image)) << c.name;
        EXPECT_FALSE(logs.lines.empty()) << c.name;
    }
}

TEST(TextureCache, LoadsByEndingCachesByNameAndLogsFailures) {
    fs::path dir = fs::temp_directory_path() / ("texcache-" + std::to_string(getpid()));
    fs::create_directories(dir);
    Image picture(4, 2, {10, 200, 30, 255});
    picture.setPixel(0, 0, {255, 255, 255, 128});
    ASSERT_TRUE(picture.savePng((dir / "a.png").string()));
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(pvrccz::encode(picture),
                                                               (dir / "a.pvr.ccz").string()));
    // PNG bytes under a .pvr.ccz name are read as .pvr.ccz, and fail.
    fs::copy_file(dir / "a.png", dir / "fake.pvr.ccz");
    auto* files = eng::FileUtils::getInstance();
    auto savedPaths = files->getSearchPaths();
    files->setSearchPaths({dir.string()});
    auto* cache = eng::TextureCache::getInstance();

    eng::Texture2D* png = cache->addImage("a.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), png);
    eng::Texture2D* pvr = cache->addImage("a.pvr.ccz");
    ASSERT_NE(pvr, nullptr);
    EXPECT_NE(pvr, png);
    EXPECT_EQ(pvr->getPixelsWide(), 4);
    EXPECT_EQ(pvr->getImage().getPixel(1, 1), Color4B(10, 200, 30, 255));
    EXPECT_EQ(png->getImage().getPixel(0, 0), Color4B(255, 255, 255, 128));
    {
        LogCapture logs;
        EXPECT_EQ(cache->addImage("fake.pvr.ccz"), nullptr);
        EXPECT_EQ(cache->addImage("missing.png"), nullptr);
        EXPECT_EQ(cache->addImage(""), nullptr);  // a layout's empty image name
        // The decoder's reason and the cache's line, the file that is not there, the name
        // that is empty.
        ASSERT_EQ(logs.lines.size(), 4u);
        EXPECT_NE(logs.lines[1].find("fake.pvr.ccz"), std::string::npos);
        EXPECT_NE(logs.lines[2].find("missing.png"), std::string::npos);
        EXPECT_NE(logs.lines[3].find("without a name"), std::string::npos);
    }
    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
    eng::AutoreleasePool::shared().drain();
    files->setSearchPaths(savedPaths);
    fs::remove_all(dir);
}

}  // namespace
