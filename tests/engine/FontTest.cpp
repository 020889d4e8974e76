#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/BMFont.h"
#include "engine/Log.h"

namespace {

using eng::BMFont;

const char* kFont =
    "info face=\"Deja Vu\" size=32 bold=0 italic=0 charset=\"\" unicode=1 padding=0,0,0,0\r\n"
    "common lineHeight=36 base=29 scaleW=128 scaleH=64 pages=2 packed=0\r\n"
    "page id=0 file=\"digits 0.png\"\n"
    "page id=1 file=\"digits_1.png\"\n"
    "chars count=3\n"
    "char id=48   x=2   y=3   width=18  height=26  xoffset=1  yoffset=4  xadvance=20  page=0 "
    "chnl=15\n"
    "char id=49 x=22 y=3 width=12 height=26 xoffset=-2 yoffset=4 xadvance=14 page=1 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=9 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=48 second=49 amount=-3\n";

TEST(BMFont, ParsesCommonPagesCharsAndKerning) {
    BMFont* font = BMFont::parse(kFont, "fonts/");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getLineHeight(), 36);
    EXPECT_EQ(font->getBase(), 29);
    EXPECT_EQ(font->getScaleW(), 128);
    EXPECT_EQ(font->getScaleH(), 64);
    EXPECT_EQ(font->getPageFiles(),
              (std::vector<std::string>{"fonts/digits 0.png", "fonts/digits_1.png"}));
    EXPECT_EQ(font->glyphCount(), 3u);
    const eng::BMGlyph* zero = font->glyph('0');
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->rect, eng::Rect(2, 3, 18, 26));
    EXPECT_EQ(zero->xOffset, 1);
    EXPECT_EQ(zero->yOffset, 4);
    EXPECT_EQ(zero->xAdvance, 20);
    ASSERT_NE(font->glyph('1'), nullptr);
    EXPECT_EQ(font->glyph('1')->xOffset, -2);
    EXPECT_EQ(font->glyph('1')->page, 1);
    EXPECT_EQ(font->glyph('A'), nullptr);
    EXPECT_EQ(font->kerning('0', '1'), -3);
    EXPECT_EQ(font->kerning('1', '0'), 0);
}

TEST(BMFont, DamagedFontsGiveNullAndALogLine) {
    const std::string common = "common lineHeight=10 base=8 scaleW=64 scaleH=64 pages=1\n";
    const std::string page = "page id=0 file=\"f.png\"\n";
    const std::vector<std::string> cases = {
        "",
        "info face=x\n",                                      // no common line
        "common lineHeight=10 scaleW=64 scaleH=64\n" + page,  // no page count
        common,                                               // page never named
        common + "page id=3 file=\"f.png\"\n",                // page id out of range
        common + page + "char id=65 x=1 y=1 width=abc height=2 xoffset=0 yoffset=0 xadvance=3\n",
        common + page + "char id=65 x=1 y=1 height=2 xoffset=0 yoffset=0 xadvance=3\n",
        common + page +
            "char id=65 x=1 y=1 width=2 height=2 xoffset=0 yoffset=0 xadvance=3 page=1\n",
        common + page + "char id=65 x=-1 y=1 width=2 height=2 xoffset=0 yoffset=0 xadvance=3\n",
        common + page +
            "char id=65 x=1 y=1 width=99999999999 height=2 xoffset=0 yoffset=0 xadvance=3\n",
        common + page + "kerning first=1 second=x amount=2\n",
        "common lineHeight=10 scaleW=64 scaleH=64 pages=100000\n",
    };
    for (const auto& text : cases) {
        LogCapture logs;
        EXPECT_EQ(BMFont::parse(text, ""), nullptr) << text;
        EXPECT_FALSE(logs.lines.empty()) << text;
    }
    LogCapture logs;
    EXPECT_EQ(BMFont::create("no-such-font.fnt"), nullptr);
    EXPECT_FALSE(logs.lines.empty());
}

}  // namespace
