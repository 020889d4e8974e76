#pragma once
// The broke layer, shown by the table when the player has no chips left in normal play
// ("ccb/brokeLayer.ccbi"): it counts the free-chips hour down, refreshed every frame, and
// opens a new table with its chips when the hour is up; its buttons buy chips, open the more
// games page, start training or go home; a shopping cart with a gift badge opens the host's
// shop. A purchase reported while it is up sends the player to the home menu.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Property.h"

namespace eng {
class LabelBMFont;
class MenuItem;
class MenuItemImage;
class MenuItemSprite;
class Sprite;
}  // namespace eng

class BJKBrokeLayer : public eng::Layer, public eng::LayoutOwner {
public:
    ENG_CREATE_FUNC(BJKBrokeLayer)

    // Bound from the layout.
    ENG_PROPERTY(eng::LabelBMFont*, timeLabel)
    ENG_PROPERTY(eng::MenuItemImage*, buyChipsItem)
    ENG_PROPERTY(eng::MenuItemImage*, moreGameItem)
    ENG_PROPERTY(eng::MenuItemImage*, trainingItem)
    ENG_PROPERTY(eng::MenuItemImage*, backItem)
    // Built when the layout has loaded: the cart, its gift badge and the badge's count.
    ENG_PROPERTY(eng::MenuItemSprite*, shoppingCarItem)
    ENG_PROPERTY(eng::Sprite*, giftSprite)
    ENG_PROPERTY(eng::LabelBMFont*, giftLabel)

public:
    bool assignMember(const std::string& name, eng::Node* node) override;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void buyChipsPress(eng::Ref* sender);
    void moreGamePress(eng::Ref* sender);
    void trainingPress(eng::Ref* sender);
    void backPress(eng::Ref* sender);
    void shoppingCarPress(eng::Ref* sender);

    // Every frame: a reported purchase goes home; else the gift badge and the countdown are
    // refreshed. Nothing more runs in a frame once the layer has changed the scene.
    void tick(float dt);
    // When the hour is up, 100 chips and a new table (true: the scene has changed); else the
    // countdown label shows the time left.
    bool adjustTimeLabel();

    // The countdown's text for `remaining` seconds (0 to 3600): "HH:MM:SS".
    static std::string countdownText(int64_t remaining);
    // The more-games page the button opens.
    static std::string moreGamesAddress();

protected:
    BJKBrokeLayer() = default;

private:
    // Seconds left of the bonus hour, 0 to 3600.
    static int64_t remainingSeconds();
    void buildShoppingCart();
    void refreshGiftBadge();
};
