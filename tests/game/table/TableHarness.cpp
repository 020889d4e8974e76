#include "TableHarness.h"

#include <string>

#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "ResourceManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"

const eng::Point TableHarness::kDealPoint(600, 150);
const eng::Point TableHarness::kHitPoint(100, 100);
const eng::Point TableHarness::kDoublePoint(500, 60);
const eng::Point TableHarness::kSplitPoint(400, 60);
const eng::Point TableHarness::kInsurancePoint(250, 60);

namespace {

void put(eng::Dictionary* d, const std::string& key, float x, float y) {
    d->setObject(eng::String::createWithFormat("%g,%g", x, y), key);
}

// A small position table and frames sized like the real pictures, so that touches find
// their buttons, cards and chips.
void installFixtures() {
    eng::Dictionary* positions = eng::Dictionary::create();
    put(positions, "gameplay_deal_word", TableHarness::kDealPoint.x, TableHarness::kDealPoint.y);
    put(positions, "gameplay_double_word", TableHarness::kDoublePoint.x,
        TableHarness::kDoublePoint.y);
    put(positions, "gameplay_splite_word", TableHarness::kSplitPoint.x,
        TableHarness::kSplitPoint.y);
    put(positions, "gameplay_insurance_word", TableHarness::kInsurancePoint.x,
        TableHarness::kInsurancePoint.y);
    for (int i = 1; i <= 12; ++i) {
        put(positions, "gameplay_chips_region" + std::to_string(i), 60.0f + 70 * (i - 1), 40);
    }
    for (int n = 0; n < 6; ++n) {
        put(positions, "gameplay_cardShowMode_User_" + std::to_string(n), 300.0f + 20 * n, 250);
        put(positions, "gameplay_cardShowMode_Dealer_" + std::to_string(n), 300.0f + 20 * n, 400);
    }
    put(positions, "gameplay_chips_UserCashList_VesselsOut", -100, 0);
    put(positions, "gameplay_chips_UserCashList_Win", 400, 300);
    put(positions, "chips_UserCashDownList_Position", 450, 200);
    put(positions, "gameplay_chips_UserCashDownList_Insurance_Position", 350, 200);
    put(positions, "gameplay_chips_UserCashLost_Position", 400, 520);
    put(positions, "gameplay_extend_Position", -150, 0);
    ResourceManager::defaultResourceManager()->setItemPositions(positions);

    eng::Dictionary* names = eng::Dictionary::create();
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    eng::Texture2D* texture = eng::Texture2D::createWithImage(eng::Image(2, 2));
    auto addFrame = [&](const std::string& key, float w, float h) {
        names->setObject(eng::String::create(key), key);
        cache->addSpriteFrame(eng::SpriteFrame::create(texture, eng::Rect(0, 0, 2, 2), false,
                                                       eng::Point(), eng::Size(w, h)),
                              key);
    };
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank)
            addFrame(ResourceManager::pokerCardKey(suit, rank), 84, 114);
    }
    addFrame("gamepage_card_back_normal", 84, 114);
    for (int v : {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000}) {
        addFrame(ResourceManager::chipKey(v), 66, 66);
    }
    // The cue pictures; the button cues give the touch size of Double, Split and Insurance.
    addFrame("gamepage_word_tap_normal", 260, 64);
    addFrame("gamepage_btn_deal_normal", 140, 60);
    addFrame("gamepage_btn_hit_normal", 150, 64);
    addFrame("gamepage_btn_stand_normal", 190, 64);
    addFrame("gamepage_btn_double_normal", 150, 56);
    addFrame("gamepage_btn_split_normal", 140, 56);
    addFrame("gamepage_btn_insurance_normal", 180, 56);
    addFrame("gamepage_btn_min_normal", 240, 56);
    names->setObject(eng::String::create("achievement.ogg"), "sound_Achievement");
    ResourceManager::defaultResourceManager()->setResourceNames(names);
}

}  // namespace

TableHarness::TableHarness(GAME_MODE_INDEX mode, int desk) {
    if (!GameApplication::getInstance()) {
        ownApplication_ = std::make_unique<GameApplication>(GamePlatform{});
        ownApplication_->launch();
    }
    eng::Director::reset();
    Config::setRandomSeed(7);
    installFixtures();
    // Tables open as on a later run, without the first-play help.
    GameStatistics::saveCurrentGameStatistics("fistTimeRun", "notFirst");
    tableServices::config()->setCurPlayMode(mode);
    tableServices::config()->setRecycleCardsCountLeft(100);
    tableServices::applicationStatistics()->setCurSelectedDesk(static_cast<MAP_LEVEL_INDEX>(desk));
    eng::Scene* scene = BJKGamePlayScene::scene();
    table_ = static_cast<BJKGamePlayScene*>(scene->getChildren().front());
    table_->retain();
    eng::Director::getInstance()->runWithScene(scene);
    frame();
}

TableHarness::~TableHarness() {
    table_->release();
    eng::Director::reset();
    eng::AutoreleasePool::shared().drain();
    // The table's restore points would otherwise rebuild the next test's table.
    GameStatistics::saveCurrentGameStatistics("Game_States", "");
    ownApplication_.reset();
}

void stackShoe(BJKGamePlayScene* table, const std::vector<int>& ranks) {
    eng::Array* shoe = table->getpokerCardList_NotDeal();
    std::vector<BJKPokerCard*> chosen;
    for (int rank : ranks) {
        for (std::size_t i = shoe->count(); i-- > 0;) {
            auto* card = static_cast<BJKPokerCard*>(shoe->objectAtIndex(i));
            if (card->getcardValue() != rank) continue;
            card->retain();
            shoe->removeObjectAtIndex(i);
            chosen.push_back(card);
            break;
        }
    }
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
        shoe->addObject(*it);
        (*it)->release();
    }
}

void TableHarness::stackShoe(const std::vector<int>& ranks) {
    ::stackShoe(table_, ranks);
}

void TableHarness::giveChips(const std::vector<int>& values) {
    BJKGamePlayer* seat = user();
    for (eng::Ref* r : *seat->getchips_UserCashList_Stack())
        seat->removeChipFromTable(static_cast<BJKChip*>(r));
    seat->getchips_UserCashList()->removeAllObjects();
    seat->getchips_UserCashList_Stack()->removeAllObjects();
    for (int v : values) {
        BJKChip* chip = seat->createChip(v, seat->getchips_UserCashList_VesselsOut());
        seat->getchips_UserCashList()->addObject(chip);
        seat->getchips_UserCashList_Stack()->addObject(chip);
    }
    seat->setisChips_UserCashList_Change(true);
    seat->chip_User_AccountRefresh();
    table_->getgameStatistics()->setCash(seat->getcashAcount());
}

void TableHarness::frame() {
    eng::Director::getInstance()->mainLoop();
}

bool TableHarness::runUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

void TableHarness::touchBegan(const eng::Point& at) {
    eng::Director::getInstance()->getTouchDispatcher()->touchBegan(1, at);
}

void TableHarness::touchMoved(const eng::Point& at) {
    eng::Director::getInstance()->getTouchDispatcher()->touchMoved(1, at);
}

void TableHarness::touchEnded(const eng::Point& at) {
    eng::Director::getInstance()->getTouchDispatcher()->touchEnded(1, at);
}

void TableHarness::tap(const eng::Point& at) {
    touchBegan(at);
    touchEnded(at);
    frame();
}

bool TableHarness::waitForBetting() {
    return runUntil([&] {
        return table_->getisIntialNewHand() && !table_->getisNewHand() && table_->getisCanAllIn() &&
               !table_->getisShowLayer() && !table_->getisAchievementLayerPop() &&
               user()->isSteady();
    });
}

bool TableHarness::betChip(int value) {
    if (!runUntil([&] { return user()->isSteady(); })) return false;
    eng::Array* stack = user()->getchips_UserCashList_Stack();
    for (std::size_t i = stack->count(); i-- > 0;) {
        auto* chip = static_cast<BJKChip*>(stack->objectAtIndex(i));
        if (chip->getchipValue() != value) continue;
        int before = user()->chips_GetUserCash(user()->getchips_UserCashDownList());
        tap(chip->getposition_Now());
        return user()->chips_GetUserCash(user()->getchips_UserCashDownList()) == before + value;
    }
    return false;
}

bool TableHarness::deal() {
    if (!runUntil([&] { return user()->getisDealEnable() && user()->isSteady(); })) return false;
    tap(kDealPoint);
    return runUntil([&] { return table_->getisNewHand(); }, 3);
}

bool TableHarness::betAndDeal(const std::vector<int>& chipValues) {
    if (!waitForBetting()) return false;
    for (int v : chipValues) {
        if (!betChip(v)) return false;
    }
    return deal();
}

namespace {

// Waits until the action is enabled and the seat at rest, then taps where `at` says at that
// moment (a card's place is only known once it has been dealt).
bool tapWhenEnabled(TableHarness& h, const std::function<bool()>& enabled,
                    const std::function<eng::Point()>& at) {
    if (!h.runUntil([&] { return enabled() && h.user()->isSteady(); })) return false;
    h.tap(at());
    return true;
}

}  // namespace

bool TableHarness::hit() {
    return tapWhenEnabled(
        *this, [&] { return user()->getisHitEnable(); }, [] { return kHitPoint; });
}

bool TableHarness::stand() {
    return tapWhenEnabled(
        *this,
        [&] { return user()->getisStandEnable() && user()->currentCardListArray()->count() > 0; },
        [&] {
            auto* card = static_cast<BJKPokerCard*>(user()->currentCardListArray()->lastObject());
            return card->getposition_Now();
        });
}

bool TableHarness::doubleDown() {
    return tapWhenEnabled(
        *this, [&] { return user()->getisDoubleEnable(); }, [] { return kDoublePoint; });
}

bool TableHarness::split() {
    return tapWhenEnabled(
        *this, [&] { return user()->getisSplitEnable(); }, [] { return kSplitPoint; });
}

bool TableHarness::insure() {
    return tapWhenEnabled(
        *this, [&] { return user()->getisInsuranceEnable(); }, [] { return kInsurancePoint; });
}

bool TableHarness::confirmResult() {
    if (!runUntil([&] { return table_->getisResultLayerShown(); })) return false;
    table_->existPress(nullptr);
    frame();
    return true;
}

int TableHarness::chipsOnTable() const {
    BJKGamePlayer* seat = user();
    long long total = 0;
    for (eng::Array* list :
         {seat->getchips_UserCashList(), seat->getchips_UserCashDownList(),
          seat->getchips_UserCashDownList_Extend(), seat->getchips_UserCashDownList_Insurance()}) {
        total += seat->chips_GetUserCash(list);
    }
    return tableServices::saturate(total);
}
