#include "BJKAchievementScene.h"

#include <string>

#include "Config.h"
#include "GameAchievement.h"
#include "GameApplication.h"
#include "GameStatistics.h"
#include "ResourceManager.h"
#include "SceneFlow.h"
#include "ScreenLeave.h"
#include "ScreenSupport.h"
#include "TextUtils.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/SpriteFrameCache.h"

namespace {

struct BadgeRow {
    const char* screenFrame;
    int (GameStatistics::*counter)() const;
    int divisor;
};

// Badges 1 to 31. The divisors are the badges' goals, except for the two streak badges,
// whose counters reach 1 with the streak and whose bars fill over 5 and 10.
const BadgeRow kBadgeRows[] = {
    {"badge_blackjack_1_normal", &GameStatistics::getBlackJack_Times, 1},
    {"badge_blackjack_2_normal", &GameStatistics::getBlackJack_Times, 50},
    {"badge_blackjack_2_normal", &GameStatistics::getBlackJack_Times, 500},
    {"badge_push_0_normal", &GameStatistics::getPushTimes, 1},
    {"badge_push_1_normal", &GameStatistics::getPushTimes, 50},
    {"badge_win1_normal", &GameStatistics::getWon_Times, 1},
    {"badge_win100_normal", &GameStatistics::getWon_Times, 100},
    {"badge_win2000_normal", &GameStatistics::getWon_Times, 2000},
    {"badge_win10000_normal", &GameStatistics::getWon_Times, 10000},
    {"badge_in_a_row5_normal", &GameStatistics::getStreak_5_Times, 5},
    {"badge_in_a_row10_normal", &GameStatistics::getStreak_10_Times, 10},
    {"badge_split_normal", &GameStatistics::getWon_SplitWonBoth_Times, 1},
    {"badge_split_got_21_normal", &GameStatistics::getWon_SplitWonBoth21_Times, 1},
    {"badge_double_bet_0_normal", &GameStatistics::getDouble_Times, 10},
    {"badge_double_bet_1_normal", &GameStatistics::getDouble_Times, 500},
    {"badge_6cards_0_normal", &GameStatistics::getWon_6Cards_Times, 1},
    {"badge_hit19_0_normal", &GameStatistics::getWon_Hit19_Times, 10},
    {"badge_hit20_0_normal", &GameStatistics::getWon_Hit20_Times, 1},
    {"badge_won_10_hands100_normal", &GameStatistics::getWon_Chips100More_Times, 10},
    {"badge_won_10_hands2000_normal", &GameStatistics::getWon_Chips2000More_Times, 10},
    {"badge_won_10_hands20000_normal", &GameStatistics::getWon_Chips20000More_Times, 10},
    {"badge_won_10_hands200000_normal", &GameStatistics::getWon_Chips200000More_Times, 10},
    {"badge_glamble_all_0_normal", &GameStatistics::getWon_GambleAllChips_Times, 1},
    {"badge_glamble_all_1_normal", &GameStatistics::getWon_GambleAllChips_Times, 10},
    {"badge_earn20k_normal", &GameStatistics::getCash_Over_20000, 1},
    {"badge_earn200k_normal", &GameStatistics::getCash_Over_200000, 1},
    {"badge_earn2000k_normal", &GameStatistics::getCash_Over_2000000, 1},
    {"badge_less6_0_normal", &GameStatistics::getStand6_Times, 1},
    {"badge_play_straight_0_normal", &GameStatistics::getPlay_DaysStraightLongestEver, 5},
    {"badge_play_straight_1_normal", &GameStatistics::getPlay_DaysStraightLongestEver, 50},
    {"badge_play_straight_2_normal", &GameStatistics::getPlay_DaysStraightLongestEver, 500},
};
constexpr int kBadgeCount = static_cast<int>(sizeof(kBadgeRows) / sizeof(kBadgeRows[0]));
static_assert(kBadgeCount == GameAchievement::kBadgeCount, "one row per badge");

// The last badge of each page.
const int kLastBadgeOfPage[BJKAchievementScene::kPageCount] = {8, 18, 24, 31};
// Drawing order of the pages: the second page lies over its neighbours' seams.
const int kPageZOrder[BJKAchievementScene::kPageCount] = {4, 5, 3, 2};

const BadgeRow* badgeRow(int badge) {
    return badge >= 1 && badge <= kBadgeCount ? &kBadgeRows[badge - 1] : nullptr;
}

// The frame behind a resource key; null (logged) when there is none.
eng::SpriteFrame* frameByKey(const std::string& key) {
    const std::string name = shell::imageName(key);
    if (name.empty()) {
        eng::log("achievements: no picture for %s", key.c_str());
        return nullptr;
    }
    return eng::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

// A sprite of that frame; an empty sprite when there is none.
eng::Sprite* spriteByKey(const std::string& key) {
    eng::SpriteFrame* frame = frameByKey(key);
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
}

}  // namespace

int BJKAchievementScene::pageOfBadge(int badge) {
    for (int page = 0; page < kPageCount; ++page) {
        if (badge <= kLastBadgeOfPage[page]) return page + 1;
    }
    return kPageCount;
}

float BJKAchievementScene::badgeProgress(const GameStatistics& statistics, int badge) {
    const BadgeRow* row = badgeRow(badge);
    if (!row) return 0;
    return static_cast<float>((statistics.*row->counter)()) / static_cast<float>(row->divisor);
}

const char* BJKAchievementScene::badgeScreenFrame(int badge) {
    const BadgeRow* row = badgeRow(badge);
    return row ? row->screenFrame : "";
}

bool BJKAchievementScene::init() {
    if (!eng::Layer::init()) return false;
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("achievementItem.plist");
    batchNode_ = eng::SpriteBatchNode::createWithFile("achievementItem.pvr.ccz", 29);
    addChild(batchNode_);
    GameApplication::getInstance()->showOrCloseAdMob(false, ADMOD_POS_5);

    eng::Sprite* background = spriteByKey("achievements_bg_desk_normal");
    background->setPosition(shell::itemPosition("achievements_bg_desk"));
    addChild(background);

    // The pages stacked from page 4 at the bottom upwards, each overlapping the one below by
    // the content offset so that no seam shows.
    const float overlap =
        static_cast<float>(GameApplication::getInstance()->getConfig()->getcontentOffset());
    eng::Layer* container = eng::Layer::create();
    float height = 0;
    for (int page = 0; page < kPageCount; ++page) {
        pages_[page] = spriteByKey("achievements_bg_page" + std::to_string(page + 1) + "_normal");
        height += pages_[page]->getContentSize().height;
    }
    float bottom = 0;
    for (int page = kPageCount - 1; page >= 0; --page) {
        const eng::Size& size = pages_[page]->getContentSize();
        pages_[page]->setPosition(eng::Point(size.width / 2, bottom + size.height / 2));
        container->addChild(pages_[page], kPageZOrder[page]);
        bottom += size.height - overlap;
    }
    const eng::Size content(pages_[0]->getContentSize().width, height);

    const eng::Size window = eng::Director::getInstance()->getWinSize();
    scrollView_ = eng::ScrollView::create(window, container);
    scrollView_->setPosition(eng::Point(0, 0));
    scrollView_->setDirection(eng::ScrollView::Direction::Vertical);
    scrollView_->setContentSize(content);
    scrollView_->setDelegate(this);
    scrollView_->setContentOffset(eng::Point(0, -0.75f * height));
    addChild(scrollView_);

    eng::Sprite* mask = spriteByKey("achievements_bg_mask_normal");
    mask->setPosition(shell::itemPosition("achievements_bg_mask"));
    addChild(mask);
    auto* back =
        eng::MenuItemImage::createWithFrames(shell::imageName("achievements_btn_back_normal"),
                                             shell::imageName("achievements_btn_back_selected"),
                                             [this](eng::Ref* sender) { backPress(sender); });
    back->setPosition(shell::itemPosition("achievements_btn_back"));
    eng::Menu* menu = eng::Menu::create();
    menu->setPosition(eng::Point(0, 0));
    menu->addChild(back);
    addChild(menu, 1);
    backItem_ = back;

    initItems();
    return true;
}

void BJKAchievementScene::initItems() {
    eng::SpriteFrame* grooveDown = frameByKey("achievements_groove_down_normal");
    eng::SpriteFrame* grooveUp = frameByKey("achievements_groove_up_normal");
    ResourceManager* resources = ResourceManager::defaultResourceManager();
    eng::Array* rowYs =
        componentByChar(resources->getItemsPosArrayStr("achievements_items_y_array"), ',');
    if (rowYs->count() < static_cast<std::size_t>(kBadgeCount)) {
        eng::log("achievements_items_y_array holds %zu rows of %d; the rest stand at 0",
                 rowYs->count(), kBadgeCount);
    }
    const float rowX = shell::itemPosition("achievements_icon_x").x;
    GameApplication* app = GameApplication::getInstance();
    const GameStatistics& statistics = *app->getGameStatistics();
    GameAchievement* shown = app->getGameAchievement();

    items_.clear();
    for (int badge = 1; badge <= kBadgeCount; ++badge) {
        const std::size_t index = static_cast<std::size_t>(badge - 1);
        const float rowY =
            index < rowYs->count()
                ? static_cast<float>(
                      static_cast<eng::String*>(rowYs->objectAtIndex(index))->intValue())
                : 0.0f;
        eng::SpriteFrame* badgeFrame = nullptr;
        float progress = 1.0f;
        if (shown->isBadgeFlag(badge)) {
            badgeFrame = frameByKey(badgeScreenFrame(badge));
        } else {
            progress = badgeProgress(statistics, badge);
        }
        BJKAchItemLayer* item =
            BJKAchItemLayer::create(badgeFrame, grooveDown, grooveUp, progress, rowY);
        item->setPosition(eng::Point(rowX, rowY));
        pages_[pageOfBadge(badge) - 1]->addChild(item);
        items_.emplace_back(item);
    }
}

void BJKAchievementScene::onEnter() {
    eng::Layer::onEnter();
    setKeypadEnabled(true);
}

eng::Sprite* BJKAchievementScene::getpageSprite(int page) const {
    return page >= 1 && page <= kPageCount ? pages_[page - 1] : nullptr;
}

BJKAchItemLayer* BJKAchievementScene::getitemLayer(int badge) const {
    const std::size_t index = static_cast<std::size_t>(badge - 1);
    return badge >= 1 && index < items_.size() ? items_[index].get() : nullptr;
}

void BJKAchievementScene::backPress(eng::Ref* sender) {
    leaveScreen(isBusy, sender, sceneFlow::showStatisticsHub);
}

void BJKAchievementScene::keyBackClicked() {
    backPress(nullptr);
}
