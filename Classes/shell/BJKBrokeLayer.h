#pragma once
// The broke layer, shown by the table when the player has no chips left in normal play
// ("ccb/brokeLayer.ccbi"): it counts the free-chips hour down, refreshed every frame, and
// opens a new table with its chips when the hour is up; its buttons buy chips, open the more
// games page, start training or go home; a shopping cart with a gift badge opens the host's
// shop. A purchase reported while it is up sends the player to the home menu.
#include <cstdint>
#include <functional>
#include <string>

#include "MenuMusicOff.h"
#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class BJKBrokeLayer : public eng::Layer,
                      public shell::LayoutScreen<BJKBrokeLayer>,
                      public MenuMusicOff {
public:
    ENG_CREATE_FUNC(BJKBrokeLayer)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKBrokeLayer> kLayoutMembers;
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

    // The countdown's text: what comes and in how long, for `remaining` seconds (0 to
    // 3600), "100 FREE CHIPS IN 59:12".
    static std::string countdownText(int chips, int64_t remaining);
    // The chips the table grants when the hour is up, on the chips now held.
    static int comingChips();
    // The maker's more-games page the button opens (a build setting).
    static std::string moreGamesAddress();

    // Bound from the layout.
    eng::LabelBMFont* gettimeLabel() const { return timeLabel.get(); }
    eng::MenuItem* getbuyChipsItem() const { return buyChipsItem.get(); }
    eng::MenuItem* gettrainingItem() const { return trainingItem.get(); }
    eng::MenuItem* getbackItem() const { return backItem.get(); }
    // Built when the layout has loaded: the cart's gift badge and the badge's count.
    eng::Sprite* getgiftSprite() const { return giftSprite.get(); }
    eng::LabelBMFont* getgiftLabel() const { return giftLabel.get(); }

protected:
    BJKBrokeLayer() = default;

private:
    // Seconds left of the bonus hour, 0 to 3600.
    static int64_t remainingSeconds();
    void buildShoppingCart();
    void refreshGiftBadge();

    eng::RefPtr<eng::LabelBMFont> timeLabel;
    eng::RefPtr<eng::MenuItem> buyChipsItem, moreGameItem, trainingItem, backItem;
    eng::RefPtr<eng::MenuItemSprite> shoppingCarItem;
    eng::RefPtr<eng::Sprite> giftSprite;
    eng::RefPtr<eng::LabelBMFont> giftLabel;
};
