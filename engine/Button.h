#pragma once
// A push button widget with normal, pressed and disabled pictures.
//
// While on screen it has its own swallowing touch listener. A touch that begins on the button
// (its content rectangle, the normal picture's size) is claimed and reported as BEGAN; every
// move is MOVED; releasing on the button is ENDED, releasing elsewhere or a cancelled touch is
// CANCELED. The pressed picture shows while the touch is held on the button.
#include <functional>
#include <string>

#include "engine/Node.h"

namespace eng {

class TouchListener;

// Where picture names come from: image files, or frames of the sprite-frame cache.
enum class TextureResType { Local, Plist };

class Button : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchEventListener = std::function<void(Ref* sender, TouchEventType type)>;

    static Button* create();
    // Empty names leave that picture out (the normal one stands in for it).
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    void addTouchEventListener(const TouchEventListener& listener) { eventListener_ = listener; }

    // Whether the button takes touches at all (true by default).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled button ignores touches and shows its disabled picture.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: shows the disabled picture, still taking touches when enabled.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    bool isHighlighted() const { return highlighted_; }

    Node* getNormalImage() const { return normal_.get(); }
    Node* getPressedImage() const { return pressed_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void onEnter() override;
    void onExit() override;

protected:
    Button() = default;
    void setImage(RefPtr<Node>& slot, const std::string& name, TextureResType type);
    void updateLook();
    bool hit(const class Touch* touch) const;
    void send(TouchEventType type);
    void releaseTouch();

    RefPtr<Node> normal_, pressed_, disabled_;
    TouchEventListener eventListener_;
    bool touchEnabled_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool tracking_ = false;
    RefPtr<TouchListener> listener_;
};

}  // namespace eng
