#pragma once
// The casino map, read from "ccb/mapScene.ccbi": seven casinos joined by roads. Open casinos
// show a marker dot, a pulsing name plate and the road that led to them; the pot bobs over
// the casino last chosen. Pressing an open casino (or the pot) sits the player down at its
// table; pressing a locked one opens the lock panel with what it takes to open it.
#include <functional>
#include <string>

#include "ScreenSupport.h"
#include "engine/LabelBMFont.h"
#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/MenuItem.h"
#include "engine/Sprite.h"

class BJKMapScene : public eng::Layer, public shell::LayoutScreen<BJKMapScene> {
public:
    static constexpr int kCasinoCount = 7;

    ENG_CREATE_FUNC(BJKMapScene)

    // The members its layout names, under their names there (assignMember binds by them).
    static const shell::LayoutMembers<BJKMapScene> kLayoutMembers;
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void miragePress(eng::Ref* sender);
    void caesarsPalacePress(eng::Ref* sender);
    void treasureIslandPress(eng::Ref* sender);
    void hardRockPress(eng::Ref* sender);
    void mandalayBayPress(eng::Ref* sender);
    void palmsPress(eng::Ref* sender);
    void bellagioPress(eng::Ref* sender);
    void backPress(eng::Ref* sender);
    void potSpritePress(eng::Ref* sender);
    void lockLayerOKPress(eng::Ref* sender);

    // Enables or disables the name plates, the casino markers and the back button.
    void setMenuIsEnable(bool enable);
    // Fills and shows the lock panel of casino 2 to 7.
    void addLockLayer(int casino);
    // The map's look from the statistics: markers, roads, name plates, the pot.
    void wordAndPotAnimation();

    // Casino 1 to 7 (null for any other number or a member the layout does not give).
    eng::MenuItemImage* getCasinoItem(int casino) const;
    eng::MenuItemImage* getCasinoWordItem(int casino) const;
    eng::Sprite* getRoadSprite(int road) const;  // 1 to 6, from casino N to N + 1
    eng::MenuItemImage* getpotSprite() const { return potSprite.get(); }
    eng::MenuItem* getbackItem() const { return backItem.get(); }
    eng::Layer* getlockLayer() const { return lockLayer.get(); }
    eng::Sprite* getlockBgSprite() const { return lockBgSprite.get(); }
    eng::Sprite* getlockLevelBgSprite() const { return lockLevelBgSprite.get(); }
    eng::LabelBMFont* getlockLevelwordLabel() const { return lockLevelwordLabel.get(); }
    eng::LabelBMFont* getunLockChipsLabel() const { return unLockChipsLabel.get(); }
    eng::LabelBMFont* getminBetLabel() const { return minBetLabel.get(); }
    eng::MenuItem* getlockLayerOKItem() const { return lockLayerOKItem.get(); }
    bool getisBusy() const { return isBusy; }

protected:
    BJKMapScene() = default;

private:
    void casinoPress(int casino);
    void sitDown();
    void closeLockLayer();

    eng::RefPtr<eng::MenuItemImage> potSprite;
    eng::RefPtr<eng::Sprite> roadSprites[kCasinoCount - 1];
    eng::RefPtr<eng::MenuItemImage> wordItems[kCasinoCount];
    eng::RefPtr<eng::MenuItemImage> casinoItems[kCasinoCount];
    eng::RefPtr<eng::MenuItem> backItem;
    eng::RefPtr<eng::Layer> lockLayer;
    eng::RefPtr<eng::Sprite> lockBgSprite, lockLevelBgSprite;
    eng::RefPtr<eng::LabelBMFont> lockLevelwordLabel, unLockChipsLabel, minBetLabel;
    eng::RefPtr<eng::MenuItem> lockLayerOKItem;
    bool isBusy = false;
};
