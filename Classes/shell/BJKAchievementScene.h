#pragma once
// The achievements screen, built in code: four pages of badge rows stacked in a vertical
// scroll view, the top of the first page in view, under a mask with the title and the back
// button. Each of the 31 badges shows its picture once earned, else its progress.
#include <vector>

#include "BJKAchItemLayer.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"

class GameAchievement;
class GameStatistics;

class BJKAchievementScene : public eng::Layer, public eng::ScrollViewDelegate {
public:
    static constexpr int kPageCount = 4;

    ENG_CREATE_FUNC(BJKAchievementScene)
    bool init() override;
    void onEnter() override;

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    // Adds the 31 badge rows to their pages.
    void initItems();
    void backPress(eng::Ref* sender);
    void keyBackClicked() override;

    // Page 1 to 4 (null for another number), the scroll view and the row of badge 1 to 31.
    eng::Sprite* getpageSprite(int page) const;
    eng::ScrollView* getscrollView() const { return scrollView_; }
    eng::MenuItem* getbackItem() const { return backItem_; }
    BJKAchItemLayer* getitemLayer(int badge) const;

    // The page (1 to 4) a badge's row is on.
    static int pageOfBadge(int badge);
    // A badge's share of its goal (counter over divisor, single precision), unclamped.
    static float badgeProgress(const GameStatistics& statistics, int badge);
    // The picture the screen shows for an earned badge ("" for another number).
    static const char* badgeScreenFrame(int badge);

protected:
    BJKAchievementScene() = default;

private:
    eng::Sprite* pages_[kPageCount] = {};
    eng::ScrollView* scrollView_ = nullptr;
    eng::SpriteBatchNode* batchNode_ = nullptr;
    eng::MenuItem* backItem_ = nullptr;
    std::vector<eng::RefPtr<BJKAchItemLayer>> items_;
    bool isBusy = false;
};
