#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"

namespace {

using eng::Director;
using eng::LayoutReader;
using eng::LayoutRecord;
using eng::Node;
using eng::Point;
using eng::Size;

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

// ---------------------------------------------------------------- the reader

// Puts a blank picture of `size` into the sprite-frame cache under `name`.
void addFrame(const std::string& name, Size size) {
    auto* texture = eng::Texture2D::createWithImage(
        eng::Image(int(size.width), int(size.height), eng::Color4B(255, 255, 255, 255)));
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, size.width, size.height)),
        name);
}

// A screen that records what the reader does to it, in order.
class TestScreen : public eng::Layer, public eng::LayoutOwner {
public:
    ENG_CREATE_FUNC(TestScreen)
    bool assignMember(const std::string& name, Node* node) override {
        calls.push_back("member " + name);
        if (name == "playItem") {
            playItem = dynamic_cast<eng::MenuItemImage*>(node);
            return playItem != nullptr;
        }
        if (name == "title") {
            title = dynamic_cast<eng::LabelBMFont*>(node);
            return title != nullptr;
        }
        return false;
    }
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override {
        calls.push_back("selector " + name);
        if (name != "playPress") return nullptr;
        return [this](eng::Ref* sender) { presses.push_back(sender); };
    }
    void onNodeLoaded() override {
        calls.push_back("loaded");
        boundWhenLoaded = playItem != nullptr && title != nullptr;
    }

    std::vector<std::string> calls;
    std::vector<eng::Ref*> presses;
    eng::MenuItemImage* playItem = nullptr;
    eng::LabelBMFont* title = nullptr;
    bool boundWhenLoaded = false;

protected:
    TestScreen() = default;
};

class LayoutReaderFixture : public LayoutParser {
protected:
    void SetUp() override {
        LayoutParser::SetUp();
        Director::reset();
        addFrame("btn_play", Size(100, 40));
        addFrame("btn_play_on", Size(100, 40));
        addFrame("bg", Size(800, 480));
        LayoutReader::registerLoader("TestScreen", [] { return TestScreen::create(); });
    }
    void TearDown() override {
        LayoutReader::unregisterLoader("TestScreen");
        Director::reset();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::AutoreleasePool::shared().drain();
        LayoutParser::TearDown();
    }
    bool logged(const std::string& part) const {
        for (const auto& line : logs_) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    static Node* read(const std::string& body, eng::LayoutOwner* owner = nullptr) {
        return LayoutReader::readNodeGraphFromString("layout 1\n" + body, owner, "test.ccbi");
    }
};

const char* const kScreen =
    "Layer class=TestScreen\n"
    "  Sprite frame=bg pos=400,240\n"
    "  LabelBMFont member=title text=\"500\" pos=100,440\n"
    "  Menu\n"
    "    MenuItemImage member=playItem normal=btn_play selected=btn_play_on "
    "selector=playPress pos=400,200\n";

TEST_F(LayoutReaderFixture, LoaderMakesTheRootAndTheOwnerIsBoundBeforeItIsToldLoaded) {
    auto* screen = dynamic_cast<TestScreen*>(read(kScreen));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"member title", "member playItem",
                                                       "selector playPress", "loaded"}));
    EXPECT_TRUE(screen->boundWhenLoaded);
    ASSERT_NE(screen->title, nullptr);
    EXPECT_EQ(screen->title->getString(), "500");
    EXPECT_EQ(screen->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_TRUE(logs_.empty()) << logs_.front();

    // The selector runs when the item is tapped on screen.
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(screen);
    Director::getInstance()->runWithScene(scene);
    auto* dispatcher = Director::getInstance()->getTouchDispatcher();
    dispatcher->touchBegan(1, Point(420, 210));
    dispatcher->touchEnded(1, Point(420, 210));
    EXPECT_EQ(screen->presses, std::vector<eng::Ref*>{screen->playItem});
    EXPECT_EQ(screen->calls.back(), "loaded");  // once only
}

TEST_F(LayoutReaderFixture, UnknownMembersSelectorsAndClassesAreLoggedAndSkipped) {
    auto* screen = dynamic_cast<TestScreen*>(
        read("Layer class=TestScreen\n"
             "  Sprite member=nothing frame=bg\n"
             "  Node class=NoSuchClass tag=7\n"
             "  Menu\n"
             "    MenuItemImage normal=btn_play selector=noSuchPress pos=400,200\n"));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(logged("nothing"));
    EXPECT_TRUE(logged("noSuchPress"));
    EXPECT_TRUE(logged("NoSuchClass"));
    // The nodes stay in the tree; the class falls back to the built-in type.
    ASSERT_EQ(screen->getChildrenCount(), 3u);
    EXPECT_EQ(screen->getChildByTag(7)->getTag(), 7);
    EXPECT_EQ(screen->calls.back(), "loaded");

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(screen);
    Director::getInstance()->runWithScene(scene);
    auto* dispatcher = Director::getInstance()->getTouchDispatcher();
    dispatcher->touchBegan(1, Point(400, 200));
    dispatcher->touchEnded(1, Point(400, 200));
    EXPECT_TRUE(screen->presses.empty());
}

TEST_F(LayoutReaderFixture, ExplicitOwnerTakesPrecedenceOverTheRoot) {
    TestScreen* owner = TestScreen::create();
    auto* root = dynamic_cast<TestScreen*>(read(kScreen, owner));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->calls.empty());
    EXPECT_EQ(owner->calls.back(), "loaded");
    ASSERT_NE(owner->playItem, nullptr);
    EXPECT_EQ(owner->playItem->getParent()->getParent(), root);

    // A plain root with no owner: the members are logged, the tree is still built.
    logs_.clear();
    Node* plain = read("Node\n  Sprite member=bg frame=bg\n");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getChildrenCount(), 1u);
    EXPECT_TRUE(logged("no owner"));
}

TEST_F(LayoutReaderFixture, CustomClassesBelowTheRootUseTheirLoaders) {
    int made = 0;
    LayoutReader::registerLoader("Row", [&made] {
        ++made;
        return eng::Sprite::create();
    });
    LayoutReader::registerLoader("Broken", [] { return nullptr; });
    Node* root = read("Node\n  Sprite class=Row frame=bg\n  Node class=Broken tag=2\n");
    LayoutReader::unregisterLoader("Row");
    LayoutReader::unregisterLoader("Broken");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(root->getChildren()[0]->getContentSize(), Size(800, 480));
    EXPECT_NE(root->getChildByTag(2), nullptr);
    EXPECT_TRUE(logged("Broken"));
    EXPECT_FALSE(LayoutReader::hasLoader("Row"));
}

TEST_F(LayoutReaderFixture, LoaderMayReadANestedLayoutAndChangeTheRegistry) {
    const std::string nested = "Layer class=Inner tag=8\n  Node tag=9\n";
    LayoutReader::registerLoader("Outer", [nested] {
        LayoutReader::unregisterLoader("Outer");  // destroys the registry's copy of this loader
        LayoutReader::registerLoader("Inner", [] { return eng::Layer::create(); });
        Node* inner = read(nested);
        LayoutReader::unregisterLoader("Inner");
        Node* outer = Node::create();
        outer->addChild(inner);
        return outer;
    });
    Node* root = read("Node class=Outer\n  Node tag=1\n");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(LayoutReader::hasLoader("Outer"));
    ASSERT_NE(root->getChildByTag(8), nullptr);
    EXPECT_NE(root->getChildByTag(8)->getChildByTag(9), nullptr);
    EXPECT_NE(root->getChildByTag(1), nullptr);
}

TEST_F(LayoutReaderFixture, CommonAndTypeAttributesAreApplied) {
    Node* root = read(
        "Node pos=10,20 anchor=0.5,0.5 size=30,40 scale=2,3 rotation=45 opacity=128 "
        "visible=false tag=9 z=4\n"
        "  Node z=-1 tag=1 scale=0.5\n"
        "  Menu tag=2\n"
        "  LayerColor tag=3 color=10,20,30,40\n"
        "  LabelTTF tag=4 font=DejaVuSans fontSize=18 text=\"a b\" color=1,2,3\n"
        "  ScrollView tag=5 viewSize=800,400 contentSize=800,1600\n"
        "    Sprite tag=6 frame=bg\n"
        "  Layer tag=7 size=100,50\n");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Point(10, 20));
    EXPECT_EQ(root->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(root->getContentSize(), Size(30, 40));
    EXPECT_EQ(root->getScaleX(), 2);
    EXPECT_EQ(root->getScaleY(), 3);
    EXPECT_EQ(root->getRotation(), 45);
    EXPECT_EQ(root->getOpacity(), 128);
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->getTag(), 9);
    EXPECT_EQ(root->getZOrder(), 4);

    Node* first = root->getChildren().front();  // drawn first for its z
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(first->getScale(), 0.5f);
    auto* menu = dynamic_cast<eng::Menu*>(root->getChildByTag(2));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    EXPECT_EQ(menu->getContentSize(), Director::getInstance()->getWinSize());
    Node* color = root->getChildByTag(3);
    EXPECT_EQ(color->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(color->getOpacity(), 40);
    auto* ttf = dynamic_cast<eng::LabelTTF*>(root->getChildByTag(4));
    ASSERT_NE(ttf, nullptr);
    EXPECT_EQ(ttf->getString(), "a b");
    EXPECT_EQ(ttf->getColor(), eng::Color3B(1, 2, 3));
    auto* view = dynamic_cast<eng::ScrollView*>(root->getChildByTag(5));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewSize(), Size(800, 400));
    EXPECT_EQ(view->getContainer()->getContentSize(), Size(800, 1600));
    ASSERT_NE(view->getContainer()->getChildByTag(6), nullptr);
    EXPECT_EQ(root->getChildByTag(7)->getContentSize(), Size(100, 50));
    EXPECT_TRUE(logs_.empty()) << logs_.front();
}

TEST_F(LayoutReaderFixture, BadValuesAreLoggedAndTheDefaultKept) {
    struct Case {
        std::string line;
        std::string key;
    };
    const std::vector<Case> cases = {
        {"Node pos=1", "pos"},
        {"Node pos=a,b", "pos"},
        {"Node pos=1,2,3", "pos"},
        {"Node pos=1,", "pos"},
        {"Node anchor=inf,0", "anchor"},
        {"Node size=-1,2", "size"},
        {"Node scale=x", "scale"},
        {"Node scale=1,2,3", "scale"},
        {"Node rotation=nan", "rotation"},
        {"Node rotation=1e99", "rotation"},
        {"Node opacity=256", "opacity"},
        {"Node opacity=-1", "opacity"},
        {"Node opacity=12.5", "opacity"},
        {"Node visible=yes", "visible"},
        {"Node tag=1.5", "tag"},
        {"Node tag=99999999999", "tag"},
        {"Node z=", "z"},
        {"Node z=\" 1\"", "z"},
        {"Node colour=1,2,3", "colour"},
        {"Node frame=bg", "frame"},
        {"LayerColor color=1,2", "color"},
        {"LayerColor color=1,2,3,300", "color"},
        {"LabelTTF fontSize=0", "fontSize"},
        {"LabelTTF color=1,2,3,4", "color"},
        {"ScrollView viewSize=big", "viewSize"},
        {"Sprite frame=no_such_frame", "frame"},
    };
    for (const auto& c : cases) {
        logs_.clear();
        Node* node = read(c.line + " tag=5\n");
        ASSERT_NE(node, nullptr) << c.line;
        EXPECT_TRUE(logged(c.key)) << c.line;
        EXPECT_TRUE(logged("test.ccbi:2")) << c.line;
        if (c.key == "tag") continue;
        EXPECT_EQ(node->getTag(), 5) << c.line;  // the other attributes still apply
        EXPECT_EQ(node->getScaleX(), 1) << c.line;
        EXPECT_EQ(node->getScaleY(), 1) << c.line;
        EXPECT_EQ(node->getRotation(), 0) << c.line;
        EXPECT_TRUE(node->isVisible()) << c.line;
        EXPECT_EQ(node->getPosition(), Point(0, 0)) << c.line;
    }
}

template <std::size_t N>
std::string withNul(const char (&text)[N]) {
    return std::string(text, N - 1);
}

TEST_F(LayoutReaderFixture, MalformedFilesAreLoggedAndNeverCrash) {
    struct Case {
        const char* name;
        std::string text;
        bool hasRoot;
        std::size_t children;  // of the root
    };
    const std::vector<Case> cases = {
        {"bad header", "layout one\nNode\n", false, 0},
        {"empty", "", false, 0},
        {"unknown root type", "layout 1\nWidget\n  Node\n", false, 0},
        {"unknown child type", "layout 1\nNode\n  Widget\n    Node\n  Node\n", true, 1},
        {"bad indent", "layout 1\nNode\n   Node\n  Node\n", true, 1},
        {"too deep", "layout 1\nNode\n    Node\n  Node\n", true, 1},
        {"item outside a menu", "layout 1\nNode\n  MenuItemImage normal=btn_play\n", true, 1},
        {"junk on the root line", withNul("layout 1\nNode \0\xff\x01=\"\n\x80"), false, 0},
        {"junk below the root", withNul("layout 1\nNode\n  \0\xff\n  Node \x01=\x80\n\x80"), true,
         1},
    };
    for (const auto& c : cases) {
        logs_.clear();
        Node* root = LayoutReader::readNodeGraphFromString(c.text);
        EXPECT_EQ(root != nullptr, c.hasRoot) << c.name;
        if (root) {
            EXPECT_EQ(root->getChildrenCount(), c.children) << c.name;
        }
        EXPECT_FALSE(logs_.empty()) << c.name;
    }
}

TEST_F(LayoutReaderFixture, ReadsAFileAndLogsAMissingOne) {
    const std::string path = ::testing::TempDir() + "layout_reader_test.ccbi";
    ASSERT_TRUE(eng::FileUtils::getInstance()->writeStringToFile(
        std::string("layout 1\n") + kScreen, path));
    auto* screen = dynamic_cast<TestScreen*>(LayoutReader::readNodeGraphFromFile(path));
    eng::FileUtils::getInstance()->removeFile(path);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->calls.back(), "loaded");

    EXPECT_EQ(LayoutReader::readNodeGraphFromFile("ccb/no_such_layout.ccbi"), nullptr);
    EXPECT_TRUE(logged("no_such_layout"));
}

}  // namespace
