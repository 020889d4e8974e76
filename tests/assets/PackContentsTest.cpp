// Reads the asset pack the build wrote and checks it against the catalogue: every key the
// game names resolves, every atlas holds its frames, and every font, sound, layout and image
// file is well formed.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "Catalogue.h"
#include "PackReader.h"
#include "SiblingApps.h"

using namespace packtest;

namespace {

std::string at(const std::string& rel) {
    return assetsDir() + "/" + rel;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Every atlas of the catalogue as written, loaded once for the whole suite.
const std::map<std::string, Atlas>& writtenAtlases() {
    static const std::map<std::string, Atlas> all = [] {
        std::map<std::string, Atlas> m;
        for (const auto& a : assetgen::atlases())
            if (auto read = readAtlas(at(a.plist))) m[a.plist] = *read;
        return m;
    }();
    return all;
}

bool frameInAnyAtlas(const std::string& name) {
    for (const auto& a : writtenAtlases())
        if (a.second.frames.count(name)) return true;
    return false;
}

void walk(const std::string& dir, const std::string& rel, std::map<std::string, long>& out) {
    DIR* d = opendir(dir.c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        const std::string full = dir + "/" + name;
        if (stat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            walk(full, rel + name + "/", out);
        else
            out[rel + name] = st.st_size;
    }
    closedir(d);
}

}  // namespace

TEST(PackTables, EveryResourceKeyResolvesToAFrameOrAFile) {
    const auto mapping = readStringDict(at("ResourcesMapping.plist"));
    ASSERT_TRUE(mapping) << "ResourcesMapping.plist does not parse";
    std::set<std::string> keys(assetgen::requiredResourceKeys().begin(),
                               assetgen::requiredResourceKeys().end());
    for (const auto& kv : *mapping) keys.insert(kv.first);
    for (const std::string& key : keys) {
        const auto it = mapping->find(key);
        ASSERT_NE(it, mapping->end()) << "missing resource key " << key;
        const std::string& value = it->second;
        if (endsWith(value, ".fnt") || endsWith(value, ".wav")) {
            EXPECT_TRUE(fileExists(at(value))) << key << " names a missing file " << value;
        } else {
            EXPECT_TRUE(frameInAnyAtlas(value)) << key << " names no atlas frame: " << value;
        }
    }
}

TEST(PackTables, EveryPositionKeyIsAPointOnTheDesignScreen) {
    const auto positions = readStringDict(at("gameitemposition.plist"));
    ASSERT_TRUE(positions) << "gameitemposition.plist does not parse";
    for (const std::string& key : assetgen::requiredPositionKeys()) {
        const auto it = positions->find(key);
        ASSERT_NE(it, positions->end()) << "missing position key " << key;
        const std::string& v = it->second;
        if (key == "achievements_items_y_array") {
            int count = 0;
            std::istringstream in(v);
            for (std::string piece; std::getline(in, piece, ',');) {
                char* end;
                const double y = std::strtod(piece.c_str(), &end);
                EXPECT_NE(end, piece.c_str()) << "bad number in " << v;
                EXPECT_GT(y, 0);
                EXPECT_LT(y, 240) << "a row shows at twice its y and must stay on its page";
                ++count;
            }
            EXPECT_EQ(count, 31);
            continue;
        }
        // Read as the game does: a number up to the comma, then a number after it.
        const size_t comma = v.find(',');
        ASSERT_NE(comma, std::string::npos) << key << " = " << v;
        char* end;
        const double x = std::strtod(v.c_str(), &end);
        EXPECT_EQ(end, v.c_str() + comma) << key << " = " << v;
        const double y = std::strtod(v.c_str() + comma + 1, &end);
        EXPECT_EQ(*end, '\0') << key << " = " << v;
        // Chips fly in from and out to just beyond the edges; nothing lies farther out.
        EXPECT_TRUE(x >= -250 && x <= 1050 && y >= -100 && y <= 600) << key << " = " << v;
    }
}

TEST(PackAtlases, EveryAtlasHoldsItsFramesInsideItsTexture) {
    std::set<std::string> catalogued;
    for (const auto& entry : assetgen::atlases()) catalogued.insert(entry.plist);
    for (const std::string& name : assetgen::requiredAtlases()) {
        EXPECT_TRUE(catalogued.count(name)) << "no atlas " << name;
    }

    for (const auto& entry : assetgen::atlases()) {
        SCOPED_TRACE(entry.plist);
        const auto found = writtenAtlases().find(entry.plist);
        ASSERT_NE(found, writtenAtlases().end()) << "does not parse";
        const Atlas& atlas = found->second;
        EXPECT_EQ(atlas.texture, entry.texture);
        const auto bytes = readFile(at(atlas.texture));
        ASSERT_TRUE(bytes) << "missing texture " << atlas.texture;
        int w = 0, h = 0;
        std::string why;
        if (endsWith(atlas.texture, ".pvr.ccz")) {
            ASSERT_TRUE(pvrCczSize(*bytes, w, h, &why)) << atlas.texture << ": " << why;
        } else {
            ASSERT_TRUE(pngSize(*bytes, w, h)) << atlas.texture << " is not a PNG";
        }
        EXPECT_EQ(w, atlas.width);
        EXPECT_EQ(h, atlas.height);
        // The detailed texture is the same layout at twice the pixels: one plist serves both.
        if (entry.detailed) {
            const auto detailed = readFile(at(std::string("2x/") + atlas.texture));
            ASSERT_TRUE(detailed) << "missing detailed texture";
            int dw = 0, dh = 0;
            ASSERT_TRUE(endsWith(atlas.texture, ".pvr.ccz") ? pvrCczSize(*detailed, dw, dh, &why)
                                                            : pngSize(*detailed, dw, dh))
                << why;
            EXPECT_EQ(dw, 2 * w);
            EXPECT_EQ(dh, 2 * h);
        }

        EXPECT_EQ(atlas.frames.size(), entry.frames.size()) << "duplicate frame names";
        std::vector<FrameRect> placed;
        for (const auto& f : entry.frames) {
            const auto it = atlas.frames.find(f.name);
            ASSERT_NE(it, atlas.frames.end()) << "missing frame " << f.name;
            const FrameRect& r = it->second;
            EXPECT_EQ(r.w, f.width) << f.name;
            EXPECT_EQ(r.h, f.height) << f.name;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << f.name;
            for (const FrameRect& o : placed)
                EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h &&
                             o.y < r.y + r.h)
                    << f.name << " overlaps another frame";
            placed.push_back(r);
        }
    }
}

TEST(PackAtlases, FixedFrameSizes) {
    const struct {
        const char* frame;
        int w, h;
    } cases[] = {
        {"gamepage_card_heart01_normal", 84, 114}, {"gamepage_card_diamond13_normal", 84, 114},
        {"gamepage_card_back_normal", 84, 114},    {"gamepage_chip_01_normal", 66, 66},
        {"gamepage_chip_12_normal", 66, 66},       {"gamepage_bg_desk6_normal", 800, 480},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& a : writtenAtlases()) {
            const auto it = a.second.frames.find(c.frame);
            if (it == a.second.frames.end()) continue;
            found = true;
            EXPECT_EQ(it->second.w, c.w) << c.frame;
            EXPECT_EQ(it->second.h, c.h) << c.frame;
        }
        EXPECT_TRUE(found) << c.frame;
    }
}

TEST(PackFonts, EveryFontHasItsPageAndThePrintableGlyphs) {
    std::set<std::string> files(assetgen::requiredFontFiles().begin(),
                                assetgen::requiredFontFiles().end());
    for (const auto& f : assetgen::fonts()) files.insert(f.file);
    for (const auto& k : assetgen::fontKeys()) files.insert(k.second);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto text = readFile(at(file));
        ASSERT_TRUE(text) << "missing";
        const auto font = readFnt(*text);
        ASSERT_TRUE(font) << "does not parse";
        EXPECT_GT(font->lineHeight, 0);
        const auto page = readFile(at(font->page));
        int w = 0, h = 0;
        ASSERT_TRUE(page && pngSize(*page, w, h)) << "page " << font->page;
        EXPECT_EQ(w, font->scaleW);
        EXPECT_EQ(h, font->scaleH);
        for (int c = 32; c <= 126; ++c) {
            const auto it = font->chars.find(c);
            ASSERT_NE(it, font->chars.end()) << "no glyph " << c;
            const FrameRect& r = it->second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h) << c;
            if (c != ' ') {
                EXPECT_GT(r.w * r.h, 0) << "empty glyph " << char(c);
            }
        }
    }
}

TEST(PackSounds, EverySoundIsAShort16BitWav) {
    for (const auto& s : assetgen::sounds()) {
        SCOPED_TRACE(s.first);
        const auto bytes = readFile(at(s.second.file));
        ASSERT_TRUE(bytes) << "missing " << s.second.file;
        const auto wav = readWav(*bytes);
        ASSERT_TRUE(wav) << "bad WAV header";
        EXPECT_EQ(wav->format, 1);
        EXPECT_EQ(wav->bits, 16);
        EXPECT_EQ(wav->sampleRate, 44100);
        const double seconds = wav->dataBytes / (2.0 * wav->channels * wav->sampleRate);
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, s.second.kind == assetgen::SoundKind::Music ? 12.0 : 3.0);
    }
}

TEST(PackLayouts, EveryLayoutBindsItsMembersAndSelectors) {
    const char* const required[] = {
        "ccb/mainScene.ccbi",       "ccb/mapScene.ccbi",         "ccb/helpScene.ccbi",
        "ccb/StatisticsScene.ccbi", "ccb/StatsScene.ccbi",       "ccb/RichestScene.ccbi",
        "ccb/brokeLayer.ccbi",      "ccb/trainingHitLayer.ccbi", "ccb/trainingCloseLayer.ccbi"};
    std::set<std::string> catalogued;
    for (const auto& l : assetgen::layouts()) catalogued.insert(l.file);
    for (const char* f : required) {
        EXPECT_TRUE(catalogued.count(f)) << "no layout " << f;
    }

    const std::set<std::string> types = {"Node",   "Layer",         "LayerColor",
                                         "Sprite", "LabelBMFont",   "LabelTTF",
                                         "Menu",   "MenuItemImage", "ScrollView"};
    for (const auto& entry : assetgen::layouts()) {
        SCOPED_TRACE(entry.file);
        const auto text = readFile(at(entry.file));
        ASSERT_TRUE(text) << "missing";
        std::string why;
        const auto nodes = readLayout(*text, &why);
        ASSERT_TRUE(nodes) << why;
        const auto rootClass = nodes->front().attrs.find("class");
        ASSERT_NE(rootClass, nodes->front().attrs.end()) << "root has no class";
        EXPECT_EQ(rootClass->second, entry.rootClass);

        std::set<std::string> frames;
        for (const std::string& a : entry.atlases) {
            const auto it = writtenAtlases().find(a);
            ASSERT_NE(it, writtenAtlases().end()) << "layout names unknown atlas " << a;
            for (const auto& f : it->second.frames) frames.insert(f.first);
        }
        std::map<std::string, std::string> members;
        std::set<std::string> selectors;
        for (size_t i = 0; i < nodes->size(); ++i) {
            const LayoutNode& n = (*nodes)[i];
            EXPECT_TRUE(types.count(n.type)) << "unknown node type " << n.type;
            auto attr = [&](const char* k) {
                auto it = n.attrs.find(k);
                return it == n.attrs.end() ? std::string() : it->second;
            };
            if (!attr("member").empty()) {
                EXPECT_TRUE(members.emplace(attr("member"), n.type).second)
                    << "member bound twice: " << attr("member");
            }
            if (!attr("selector").empty()) selectors.insert(attr("selector"));
            if (n.type == "MenuItemImage") {
                // The nearest line one level up must be a Menu.
                for (size_t j = i; j-- > 0;)
                    if ((*nodes)[j].depth == n.depth - 1) {
                        EXPECT_EQ((*nodes)[j].type, "Menu") << attr("member");
                        break;
                    }
                for (const char* state : {"normal", "selected", "disabled"}) {
                    if (!attr(state).empty()) {
                        EXPECT_TRUE(frames.count(attr(state))) << "unknown frame " << attr(state);
                    }
                }
                EXPECT_FALSE(attr("normal").empty()) << attr("member");
            }
            if (!attr("frame").empty()) {
                EXPECT_TRUE(frames.count(attr("frame"))) << "unknown frame " << attr("frame");
            }
            if (!attr("file").empty()) {
                EXPECT_TRUE(fileExists(at(attr("file")))) << "missing image " << attr("file");
            }
            if (!attr("font").empty() && n.type == "LabelBMFont") {
                EXPECT_TRUE(fileExists(at(attr("font")))) << "missing font " << attr("font");
            }
        }
        std::map<std::string, std::string> expected;
        for (const auto& m : entry.members) expected[m.name] = m.nodeType;
        EXPECT_EQ(members, expected);
        EXPECT_EQ(selectors, std::set<std::string>(entry.selectors.begin(), entry.selectors.end()));
    }
}

TEST(PackImages, SplashAndSiblingAppButtons) {
    const auto splash = readFile(at("default.jpg"));
    int w = 0, h = 0;
    ASSERT_TRUE(splash && jpegSize(*splash, w, h)) << "default.jpg is not a JPEG";
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    for (const SiblingApp& app : kSiblingApps) {
        const auto png = readFile(at(std::to_string(app.storeId) + ".png"));
        EXPECT_TRUE(png && pngSize(*png, w, h)) << app.storeId;
    }
}

// A screen reads one picture set: the design-size files, or on a dense screen the detailed
// ones in "2x/" in place of their design-size twins. Either stays under twenty megabytes.
TEST(Pack, EachPictureSetStaysUnderTwentyMegabytes) {
    std::map<std::string, long> files;
    walk(assetsDir(), "", files);
    long designSize = 0, dense = 0;
    for (const auto& f : files) {
        const bool detailed = f.first.rfind("2x/", 0) == 0;
        if (!detailed) designSize += f.second;
        if (detailed || !files.count("2x/" + f.first)) dense += f.second;
    }
    EXPECT_GT(files.size(), 50u);
    EXPECT_LT(designSize, 20L * 1024 * 1024);
    EXPECT_LT(dense, 20L * 1024 * 1024);
}

TEST(Pack, ASecondRunWritesTheSameBytes) {
    char tmpl[] = "/tmp/assetgen-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const std::string cmd = std::string("'") + BJ_ASSETGEN_EXE + "' --out '" + dir + "/pack'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::map<std::string, long> mine, again;
    walk(assetsDir(), "", mine);
    walk(dir + "/pack", "", again);
    EXPECT_EQ(mine, again) << "the file lists or sizes differ";
    for (const auto& f : mine) {
        if (!again.count(f.first)) continue;
        EXPECT_TRUE(readFile(at(f.first)) == readFile(dir + "/pack/" + f.first))
            << f.first << " differs";
    }
    ASSERT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}
