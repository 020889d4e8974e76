#pragma once
// Menu items: nodes that a Menu selects while a touch is on them and activates when the touch
// is released on them. An item is placed by its centre (anchor 0.5, 0.5).
#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;
    static MenuItem* create(const Callback& callback = nullptr);
    bool initWithCallback(const Callback& callback);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The pressed look while a touch is on the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    // Runs the callback when the item is enabled (an item without one does nothing).
    virtual void activate();
    void setCallback(const Callback& callback) { callback_ = callback; }
    // The area that takes touches, in the parent's coordinates.
    Rect rect() const;

protected:
    MenuItem() = default;
    bool enabled_ = true;
    bool selected_ = false;
    Callback callback_;
};

// An item drawn by up to three nodes: the normal picture, and optionally the selected and the
// disabled ones (the normal picture stands in for a missing one). The item takes the normal
// picture's size.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled,
                              const Callback& callback);

    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemSprite() = default;
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImagesVisibility();

    RefPtr<Node> normal_;
    RefPtr<Node> selectedImage_;
    RefPtr<Node> disabled_;
};

// A sprite item made from sprite-frame names or from image files. A picture that cannot be
// found is logged and left out (a missing normal picture leaves an item of size 0 until a
// size is given).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile,
                                 const Callback& callback = nullptr);
    // Empty names leave that picture out.
    static MenuItemImage* createWithFrames(const std::string& normalFrame,
                                           const std::string& selectedFrame,
                                           const std::string& disabledFrame,
                                           const Callback& callback = nullptr);
    static MenuItemImage* createWithFrames(const std::string& normalFrame,
                                           const std::string& selectedFrame,
                                           const Callback& callback) {
        return createWithFrames(normalFrame, selectedFrame, "", callback);
    }
    // Sets a picture from a sprite-frame name after creation (empty: none).
    void setNormalSpriteFrame(const std::string& frameName);
    void setSelectedSpriteFrame(const std::string& frameName);
    void setDisabledSpriteFrame(const std::string& frameName);

protected:
    MenuItemImage() = default;
};

// An item showing a label node; selected, the label grows by a tenth; disabled, it is drawn grey.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const Callback& callback = nullptr);
    Node* getLabel() const { return label_.get(); }
    void setLabel(Node* label);

    void setEnabled(bool enabled) override;
    void selected() override;
    void unselected() override;

protected:
    MenuItemLabel() = default;
    RefPtr<Node> label_;
    Color3B labelColor_;
    float labelScale_ = 1;
};

}  // namespace eng
