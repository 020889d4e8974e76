#include <gtest/gtest.h>

#include "LogCapture.h"
#include "engine/Containers.h"
#include "engine/Log.h"
#include "engine/Plist.h"

namespace {

using eng::Array;
using eng::Dictionary;
namespace plist = eng::plist;

const char* kNested = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>The Mirage &amp; co</string>
    <key>count</key><integer>-12</integer>
    <key>ratio</key><real>0.25</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>empty</key><string></string>
    <key>when</key><date>2015-03-07T10:00:00Z</date>
    <key>list</key>
    <array>
        <string>a</string>
        <dict><key>deep</key><array><integer>7</integer></array></dict>
        <array/>
    </array>
</dict>
</plist>)";

TEST(Plist, ParsesNestedDictionariesArraysAndScalars) {
    Dictionary* d = plist::dictionaryFromString(kNested);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->textForKey("name"), "The Mirage & co");
    EXPECT_EQ(d->stringForKey("count")->intValue(), -12);
    EXPECT_FLOAT_EQ(d->stringForKey("ratio")->floatValue(), 0.25f);
    EXPECT_EQ(d->textForKey("on"), "1");
    EXPECT_EQ(d->textForKey("off"), "0");
    EXPECT_TRUE(d->stringForKey("on")->boolValue());
    EXPECT_FALSE(d->stringForKey("off")->boolValue());
    ASSERT_NE(d->stringForKey("empty"), nullptr);
    EXPECT_EQ(d->textForKey("when"), "2015-03-07T10:00:00Z");
    Array* list = d->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    auto* inner = dynamic_cast<Dictionary*>(list->objectAtIndex(1));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(inner->arrayForKey("deep"), nullptr);
    EXPECT_EQ(dynamic_cast<eng::String*>(inner->arrayForKey("deep")->objectAtIndex(0))->intValue(),
              7);
    EXPECT_EQ(dynamic_cast<Array*>(list->objectAtIndex(2))->count(), 0u);
}

TEST(Plist, WriterOutputReadsBackTheSame) {
    Dictionary* d = plist::dictionaryFromString(kNested);
    ASSERT_NE(d, nullptr);
    std::string text = plist::write(d);
    Dictionary* again = plist::dictionaryFromString(text);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->allKeys(), d->allKeys());
    EXPECT_EQ(again->textForKey("name"), "The Mirage & co");
    EXPECT_EQ(again->textForKey("on"), "1");
    EXPECT_EQ(plist::write(again), text);
}

TEST(Plist, DamagedDocumentsGiveNullAndALogLine) {
    const char* cases[] = {
        "",
        "<plist><dict><key>a</key><string>x</string>",  // cut short
        "<notplist><dict/></notplist>",
        "<plist></plist>",
        "<plist><dict><key>a</key></dict></plist>",           // key without value
        "<plist><dict><string>x</string></dict></plist>",     // value without key
        "<plist><dict><key>a</key><widget/></dict></plist>",  // unknown type
        "<plist><array><string>a</string><bogus/></array></plist>",
    };
    for (const char* text : cases) {
        LogCapture logs;
        EXPECT_EQ(plist::parse(text), nullptr) << text;
        EXPECT_FALSE(logs.lines.empty()) << text;
    }
    LogCapture logs;
    EXPECT_EQ(plist::dictionaryFromString("<plist><array/></plist>"), nullptr);
    EXPECT_EQ(plist::dictionaryFromFile("no-such.plist"), nullptr);
    EXPECT_EQ(logs.lines.size(), 2u);
}

TEST(Plist, DeepNestingIsRejectedNotOverflowed) {
    std::string text = "<plist>";
    for (int i = 0; i < 5000; ++i) text += "<array>";
    for (int i = 0; i < 5000; ++i) text += "</array>";
    text += "</plist>";
    LogCapture logs;
    EXPECT_EQ(plist::parse(text), nullptr);
    EXPECT_FALSE(logs.lines.empty());
}

}  // namespace
