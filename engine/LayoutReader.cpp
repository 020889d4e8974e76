// The building half of the layout reader: line records to nodes, then binding to the owner.
#include "engine/LayoutReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

std::map<std::string, LayoutReader::Factory>& loaders() {
    static std::map<std::string, LayoutReader::Factory> registry;
    return registry;
}

// ---------------------------------------------------------------- values

bool parseNumber(const std::string& text, float& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

bool parseInteger(const std::string& text, long low, long high, int& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || errno == ERANGE || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

bool parseNumbers(const std::string& text, std::size_t count, float* out) {
    std::vector<std::string> parts = splitCommas(text);
    if (parts.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!parseNumber(parts[i], out[i])) return false;
    }
    return true;
}

bool parsePoint(const std::string& text, Point& out) {
    float v[2];
    if (!parseNumbers(text, 2, v)) return false;
    out = Point(v[0], v[1]);
    return true;
}

bool parseSize(const std::string& text, Size& out) {
    float v[2];
    if (!parseNumbers(text, 2, v) || v[0] < 0 || v[1] < 0) return false;
    out = Size(v[0], v[1]);
    return true;
}

// "r,g,b" (alpha 255) or, when allowed, "r,g,b,a"; each 0..255.
bool parseColor(const std::string& text, bool withAlpha, Color4B& out) {
    std::vector<std::string> parts = splitCommas(text);
    if (parts.size() != 3 && !(withAlpha && parts.size() == 4)) return false;
    int c[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parseInteger(parts[i], 0, 255, c[i])) return false;
    }
    out = Color4B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]),
                  static_cast<uint8_t>(c[2]), static_cast<uint8_t>(c[3]));
    return true;
}

// ---------------------------------------------------------------- building

struct MemberBinding {
    std::string name;
    RefPtr<Node> node;
    int line;
};

struct SelectorBinding {
    std::string name;
    RefPtr<MenuItem> item;
    int line;
};

class Builder {
public:
    explicit Builder(const std::string& source) : source_(source) {}

    RefPtr<Node> build(const LayoutRecord& record, Node* parent);
    void bind(Node* root, LayoutOwner* explicitOwner);

private:
    void warn(const LayoutRecord& record, const char* what, const std::string& detail) const {
        log("layout %s:%d: %s '%s'", source_.c_str(), record.line, what, detail.c_str());
    }
    void badValue(const LayoutRecord& record, const std::string& key) const {
        const std::string* value = record.find(key);
        log("layout %s:%d: bad value '%s' for %s", source_.c_str(), record.line,
            value ? value->c_str() : "", key.c_str());
    }
    RefPtr<Node> makeBuiltIn(const LayoutRecord& record);
    // Applies one attribute; false when the key means nothing for this node.
    bool applyCommon(const LayoutRecord& record, Node* node, const std::string& key,
                     const std::string& value);
    bool applySpecific(const LayoutRecord& record, Node* node, const std::string& key,
                       const std::string& value);

    std::string source_;
    std::vector<MemberBinding> members_;
    std::vector<SelectorBinding> selectors_;
};

constexpr float kDefaultFontSize = 12;

bool isKnownType(const std::string& type) {
    static const char* const kTypes[] = {"Node",   "Layer",         "LayerColor",
                                         "Sprite", "LabelBMFont",   "LabelTTF",
                                         "Menu",   "MenuItemImage", "ScrollView"};
    for (const char* known : kTypes) {
        if (type == known) return true;
    }
    return false;
}

RefPtr<Node> Builder::makeBuiltIn(const LayoutRecord& record) {
    const std::string& type = record.type;
    if (type == "Node") return RefPtr<Node>(Node::create());
    if (type == "Layer") return RefPtr<Node>(Layer::create());
    if (type == "LayerColor") return RefPtr<Node>(LayerColor::create(Color4B(0, 0, 0, 0)));
    if (type == "Sprite") return RefPtr<Node>(Sprite::create());
    if (type == "LabelBMFont") return RefPtr<Node>(LabelBMFont::create());
    if (type == "LabelTTF") return RefPtr<Node>(LabelTTF::create("", "", kDefaultFontSize));
    if (type == "Menu") return RefPtr<Node>(Menu::create());
    if (type == "MenuItemImage") return RefPtr<Node>(MenuItemImage::createWithFrames("", "", ""));
    if (type == "ScrollView") return RefPtr<Node>(ScrollView::create(Size(0, 0)));
    return RefPtr<Node>();
}

RefPtr<Node> Builder::build(const LayoutRecord& record, Node* parent) {
    if (!isKnownType(record.type)) {
        warn(record, "unknown node type", record.type);
        return RefPtr<Node>();
    }
    RefPtr<Node> node;
    if (const std::string* className = record.find("class")) {
        auto it = loaders().find(*className);
        if (it == loaders().end()) {
            warn(record, "no loader registered for class", *className);
        } else {
            // A copy: the factory may register or unregister loaders (reading a nested layout).
            LayoutReader::Factory factory = it->second;
            node.reset(factory ? factory() : nullptr);
            if (!node) warn(record, "loader made no node for class", *className);
        }
    }
    if (!node) node = makeBuiltIn(record);
    if (!node) return node;

    // Layers and menus cover the screen unless the file gives a size.
    if ((record.type == "Layer" || record.type == "LayerColor" || record.type == "Menu") &&
        !record.find("size")) {
        node->setContentSize(Director::getInstance()->getWinSize());
    }
    for (const auto& attribute : record.attributes) {
        const std::string& key = attribute.first;
        const std::string& value = attribute.second;
        if (key == "class") continue;
        if (key == "member") {
            members_.push_back({value, node, record.line});
        } else if (!applyCommon(record, node.get(), key, value) &&
                   !applySpecific(record, node.get(), key, value)) {
            warn(record, "unknown attribute", key);
        }
    }
    if (record.type == "MenuItemImage" && !dynamic_cast<Menu*>(parent)) {
        warn(record, "menu item outside a menu (it takes no touches)", record.type);
    }
    for (const LayoutRecord& child : record.children) {
        RefPtr<Node> childNode = build(child, node.get());
        if (childNode) node->addChild(childNode.get());
    }
    return node;
}

bool Builder::applyCommon(const LayoutRecord& record, Node* node, const std::string& key,
                          const std::string& value) {
    Point point;
    Size size;
    float number = 0;
    int integer = 0;
    if (key == "pos") {
        if (parsePoint(value, point)) {
            node->setPosition(point);
        } else {
            badValue(record, key);
        }
    } else if (key == "anchor") {
        if (parsePoint(value, point)) {
            node->setAnchorPoint(point);
        } else {
            badValue(record, key);
        }
    } else if (key == "size") {
        if (parseSize(value, size)) {
            node->setContentSize(size);
        } else {
            badValue(record, key);
        }
    } else if (key == "scale") {
        float v[2];
        if (parseNumbers(value, 1, v)) {
            node->setScale(v[0]);
        } else if (parseNumbers(value, 2, v)) {
            node->setScaleX(v[0]);
            node->setScaleY(v[1]);
        } else {
            badValue(record, key);
        }
    } else if (key == "rotation") {
        if (parseNumber(value, number)) {
            node->setRotation(number);
        } else {
            badValue(record, key);
        }
    } else if (key == "opacity") {
        if (parseInteger(value, 0, 255, integer)) {
            node->setOpacity(static_cast<uint8_t>(integer));
        } else {
            badValue(record, key);
        }
    } else if (key == "visible") {
        if (value == "true" || value == "false") {
            node->setVisible(value == "true");
        } else {
            badValue(record, key);
        }
    } else if (key == "tag") {
        if (parseInteger(value, INT32_MIN, INT32_MAX, integer)) {
            node->setTag(integer);
        } else {
            badValue(record, key);
        }
    } else if (key == "z") {
        if (parseInteger(value, INT32_MIN, INT32_MAX, integer)) {
            node->setZOrder(integer);
        } else {
            badValue(record, key);
        }
    } else {
        return false;
    }
    return true;
}

bool Builder::applySpecific(const LayoutRecord& record, Node* node, const std::string& key,
                            const std::string& value) {
    const std::string& type = record.type;
    Color4B color;
    Size size;
    float number = 0;
    // The node of a registered class may not be of the line's type; then the attribute is
    // logged and skipped.
    auto as = [&](auto* typed) {
        if (!typed) warn(record, "node of this class cannot take", key);
        return typed;
    };
    if (type == "LayerColor" && key == "color") {
        if (!parseColor(value, true, color)) {
            badValue(record, key);
        } else {
            node->setColor(Color3B(color.r, color.g, color.b));
            node->setOpacity(color.a);
        }
    } else if (type == "Sprite" && (key == "frame" || key == "file")) {
        if (auto* sprite = as(dynamic_cast<Sprite*>(node))) {
            SpriteFrame* frame = nullptr;
            if (key == "frame") {
                frame = SpriteFrameCache::getInstance()->spriteFrameByName(value);
            } else if (Texture2D* texture = TextureCache::getInstance()->addImage(value)) {
                frame = SpriteFrame::createWithTexture(texture);
            }
            if (frame) {
                sprite->setSpriteFrame(frame);
            } else {
                badValue(record, key);
            }
        }
    } else if (type == "LabelBMFont" && (key == "font" || key == "text")) {
        if (auto* label = as(dynamic_cast<LabelBMFont*>(node))) {
            if (key == "font") {
                label->setFntFile(value);
                if (!label->getFont()) badValue(record, key);
            } else {
                label->setString(value);
            }
        }
    } else if (type == "LabelTTF" &&
               (key == "font" || key == "fontSize" || key == "text" || key == "color")) {
        if (auto* label = as(dynamic_cast<LabelTTF*>(node))) {
            if (key == "font") {
                label->setFontName(value);
            } else if (key == "fontSize") {
                if (parseNumber(value, number) && number > 0) {
                    label->setFontSize(number);
                } else {
                    badValue(record, key);
                }
            } else if (key == "text") {
                label->setString(value);
            } else if (parseColor(value, false, color)) {
                label->setColor(Color3B(color.r, color.g, color.b));
            } else {
                badValue(record, key);
            }
        }
    } else if (type == "MenuItemImage" &&
               (key == "normal" || key == "selected" || key == "disabled" || key == "selector")) {
        if (auto* item = as(dynamic_cast<MenuItemImage*>(node))) {
            if (key == "normal") {
                item->setNormalSpriteFrame(value);
            } else if (key == "selected") {
                item->setSelectedSpriteFrame(value);
            } else if (key == "disabled") {
                item->setDisabledSpriteFrame(value);
            } else {
                selectors_.push_back({value, RefPtr<MenuItem>(item), record.line});
            }
        }
    } else if (type == "ScrollView" && (key == "viewSize" || key == "contentSize")) {
        if (auto* view = as(dynamic_cast<ScrollView*>(node))) {
            if (!parseSize(value, size)) {
                badValue(record, key);
            } else if (key == "viewSize") {
                view->setViewSize(size);
            } else {
                view->setContentSize(size);
            }
        }
    } else {
        return false;
    }
    return true;
}

void Builder::bind(Node* root, LayoutOwner* explicitOwner) {
    LayoutOwner* owner = explicitOwner ? explicitOwner : dynamic_cast<LayoutOwner*>(root);
    if (!owner) {
        if (!members_.empty() || !selectors_.empty()) {
            log("layout %s: members and selectors given but there is no owner", source_.c_str());
        }
        return;
    }
    for (const MemberBinding& member : members_) {
        if (!owner->assignMember(member.name, member.node.get())) {
            log("layout %s:%d: the owner has no member '%s'", source_.c_str(), member.line,
                member.name.c_str());
        }
    }
    for (const SelectorBinding& selector : selectors_) {
        MenuItem::Callback callback = owner->resolveMenuSelector(selector.name);
        if (!callback) {
            log("layout %s:%d: the owner has no selector '%s'", source_.c_str(), selector.line,
                selector.name.c_str());
        }
        selector.item->setCallback(callback);
    }
    owner->onNodeLoaded();
}

}  // namespace

void LayoutReader::registerLoader(const std::string& className, Factory factory) {
    loaders()[className] = std::move(factory);
}

void LayoutReader::unregisterLoader(const std::string& className) {
    loaders().erase(className);
}

bool LayoutReader::hasLoader(const std::string& className) {
    return loaders().count(className) != 0;
}

Node* LayoutReader::readNodeGraphFromFile(const std::string& file, LayoutOwner* owner) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(file)) {
        log("layout %s: file not found", file.c_str());
        return nullptr;
    }
    return readNodeGraphFromString(files->getStringFromFile(file), owner, file);
}

Node* LayoutReader::readNodeGraphFromString(const std::string& text, LayoutOwner* owner,
                                            const std::string& source) {
    LayoutRecord rootRecord;
    if (!parseLayout(text, source, rootRecord)) return nullptr;
    Builder builder(source);
    RefPtr<Node> root = builder.build(rootRecord, nullptr);
    if (!root) {
        log("layout %s: no valid root", source.c_str());
        return nullptr;
    }
    builder.bind(root.get(), owner);
    // The node came autoreleased from its factory; the pool's reference outlives `root`.
    return root.get();
}

}  // namespace eng
