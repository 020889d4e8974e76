#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LayoutReader.h"
#include "engine/Log.h"

namespace {

using eng::LayoutRecord;

// A record tree as compact text: Type{key=value,...}(child child ...).
std::string dump(const LayoutRecord& r) {
    std::string out = r.type;
    if (!r.attributes.empty()) {
        out += "{";
        for (std::size_t i = 0; i < r.attributes.size(); ++i) {
            if (i) out += ",";
            out += r.attributes[i].first + "=" + r.attributes[i].second;
        }
        out += "}";
    }
    if (!r.children.empty()) {
        out += "(";
        for (std::size_t i = 0; i < r.children.size(); ++i) {
            if (i) out += " ";
            out += dump(r.children[i]);
        }
        out += ")";
    }
    return out;
}

class LayoutParser : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = eng::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override { eng::setLogSink(previous_); }
    std::vector<std::string> logs_;

private:
    eng::LogSink previous_;
};

TEST_F(LayoutParser, ReadsNestingAttributesQuotesAndComments) {
    const std::string text =
        "layout 1\r\n"
        "# a comment before the root\r\n"
        "Layer class=BJKMainScene\r\n"
        "  Sprite frame=bg pos=400,240\r\n"
        "\r\n"
        "  Menu member=mainMenu\r\n"
        "      # comments may sit at any indent\r\n"
        "    MenuItemImage normal=a selector=playPress\r\n"
        "  LabelBMFont text=\"say \\\"hi\\\" \\\\ there\" font=f.fnt   \r\n";
    LayoutRecord root;
    ASSERT_TRUE(eng::parseLayout(text, "t", root));
    EXPECT_EQ(dump(root),
              "Layer{class=BJKMainScene}(Sprite{frame=bg,pos=400,240} "
              "Menu{member=mainMenu}(MenuItemImage{normal=a,selector=playPress}) "
              "LabelBMFont{text=say \"hi\" \\ there,font=f.fnt})");
    EXPECT_EQ(root.line, 3);
    EXPECT_EQ(root.children[1].children[0].line, 8);
    ASSERT_NE(root.children[0].find("pos"), nullptr);
    EXPECT_EQ(*root.children[0].find("pos"), "400,240");
    EXPECT_EQ(root.children[0].find("size"), nullptr);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(LayoutParser, BadLinesAreLoggedAndSkippedWithTheirChildren) {
    struct Case {
        const char* name;
        std::string body;  // after the header
        std::string tree;
    };
    const std::vector<Case> cases = {
        {"odd indent", "Node\n   Sprite\n     Sprite\n  Label\n", "Node(Label)"},
        {"too deep", "Node\n    Sprite\n      Sprite\n  Label\n", "Node(Label)"},
        {"second root", "Node\nNode\n  Sprite\n  Sprite\n", "Node"},
        {"tab indent", "Node\n\tSprite\n  Label\n", "Node(Label)"},
        {"bad type", "Node\n  Spr@te\n    Sprite\n  Label\n", "Node(Label)"},
        {"unterminated quote", "Node\n  L text=\"abc\n    S\n  M\n", "Node(M)"},
        {"text after quote", "Node\n  L text=\"a\"b\n  M\n", "Node(M)"},
        {"stray quote in a word", "Node\n  L te\"xt\n  M\n", "Node(M)"},
        {"stray quote in a value", "Node\n  L t=a\"b\n  M\n", "Node(M)"},
        {"word without value", "Node\n  L junk pos=1,2 =3\n", "Node(L{pos=1,2})"},
        {"key given twice", "Node\n  L pos=1,2 pos=3,4\n", "Node(L{pos=3,4})"},
        {"skip ends at a shallower line", "Node\n  A\n     X\n    B\n  C\n", "Node(A(B) C)"},
    };
    for (const auto& c : cases) {
        logs_.clear();
        LayoutRecord root;
        ASSERT_TRUE(eng::parseLayout("layout 1\n" + c.body, "t", root)) << c.name;
        EXPECT_EQ(dump(root), c.tree) << c.name;
        EXPECT_FALSE(logs_.empty()) << c.name;
    }
}

TEST_F(LayoutParser, FilesWithoutAValidRootAreRejected) {
    const std::vector<std::string> texts = {
        "",
        "Node\n",
        "layout 2\nNode\n",
        "layout 1 extra\nNode\n",
        "# layout 1\nNode\n",
        "layout 1\n",
        "layout 1\n# only a comment\n\n",
        "layout 1\n  Node\n",
        "layout 1\n Node\n",
        "layout 1\nNo-de\n  Sprite\n",
        "layout 1\nNode text=\"open\nSprite\n",
    };
    for (const auto& text : texts) {
        logs_.clear();
        LayoutRecord root;
        EXPECT_FALSE(eng::parseLayout(text, "t", root)) << text;
        EXPECT_FALSE(logs_.empty()) << text;
    }
}

TEST_F(LayoutParser, ByteOrderMarkAndMissingFinalNewlineAreAccepted) {
    LayoutRecord root;
    ASSERT_TRUE(eng::parseLayout("\xEF\xBB\xBFlayout 1\nNode tag=3\n  Sprite", "t", root));
    EXPECT_EQ(dump(root), "Node{tag=3}(Sprite)");
}

TEST_F(LayoutParser, ExcessiveNestingIsCutOff) {
    std::string text = "layout 1\n";
    for (int level = 0; level < 400; ++level) text += std::string(level * 2, ' ') + "Node\n";
    LayoutRecord root;
    ASSERT_TRUE(eng::parseLayout(text, "t", root));
    std::size_t depth = 1;
    for (const LayoutRecord* r = &root; !r->children.empty(); r = &r->children[0]) ++depth;
    EXPECT_EQ(depth, 256u);
    EXPECT_FALSE(logs_.empty());
}

}  // namespace
