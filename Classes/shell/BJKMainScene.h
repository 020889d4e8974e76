#pragma once
// The home menu, read from "ccb/mainScene.ccbi": the chips held with a sparkle beside the
// get-chips button, the gift badge the host feeds, the music switch, and the buttons to the
// casino map, training, statistics, help, the chip shop, rating and more games. The back key
// opens the exit confirmation.
#include <functional>
#include <string>

#include "QuitLayer.h"
#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class BJKMainScene : public eng::Layer,
                     public shell::LayoutScreen<BJKMainScene>,
                     public QuitLayerDelegate {
public:
    ENG_CREATE_FUNC(BJKMainScene)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKMainScene> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void quitLayerDidDissmiss(QuitLayer* quitLayer) override;

    // Enables or disables every button but the shop.
    void setBtnTouchEnble(bool enable);
    // The free-chips reminder.
    void awardChips();
    // Starts the sparkle beside the get-chips button.
    void getChipsShine();
    // Every 0.5 s on screen: a credited purchase and the gift count.
    void refresh(float dt);

    void playPress(eng::Ref* sender);
    void statisticsPress(eng::Ref* sender);
    void trainingPress(eng::Ref* sender);
    void getChipsPress(eng::Ref* sender);
    void helpPress(eng::Ref* sender);
    void moreGamesPress(eng::Ref* sender);
    void ratePress(eng::Ref* sender);
    void musicPress(eng::Ref* sender);
    void shoppingPress(eng::Ref* sender);

    eng::LabelBMFont* getchipsLabel() const { return chipsLabel.get(); }
    eng::Sprite* getchipsFlashSprite() const { return chipsFlashSprite.get(); }
    eng::MenuItem* getplayItem() const { return playItem.get(); }
    eng::MenuItem* getstatisticsItem() const { return statisticsItem.get(); }
    eng::MenuItem* gettrainingItem() const { return trainingItem.get(); }
    eng::MenuItem* getgetChipsItem() const { return getChipsItem.get(); }
    eng::MenuItem* gethelpItem() const { return helpItem.get(); }
    eng::MenuItem* getmoreGamesItem() const { return moreGamesItem.get(); }
    eng::MenuItem* getrateItem() const { return rateItem.get(); }
    eng::MenuItem* getmusicItem() const { return musicItem.get(); }
    eng::MenuItemSprite* getshoppingItem() const { return shoppingItem.get(); }
    eng::LabelBMFont* getnumberGiftsLabel() const { return numberGiftsLabel.get(); }
    eng::Sprite* getnumberGiftsSprite() const { return numberGiftsSprite.get(); }
    bool getisGiftsShown() const { return isGiftsShown; }
    bool getisBusy() const { return isBusy; }

protected:
    BJKMainScene() = default;

private:
    void showChips();
    void showMusicLook(bool musicOn);

    eng::RefPtr<eng::LabelBMFont> chipsLabel;
    eng::RefPtr<eng::Sprite> chipsFlashSprite;
    eng::RefPtr<eng::MenuItem> playItem, statisticsItem, trainingItem, getChipsItem, helpItem,
        moreGamesItem, rateItem, musicItem;
    eng::RefPtr<eng::MenuItemSprite> shoppingItem;
    eng::RefPtr<eng::LabelBMFont> numberGiftsLabel;
    eng::RefPtr<eng::Sprite> numberGiftsSprite;
    bool isGiftsShown = false;
    bool isBusy = false;
};
