// The overlays that cover the table during play: the result of each settled hand, the
// win shine of an achievement and the reshuffle of the shoe.
#include <cstdlib>
#include <string>

#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "Config.h"
#include "ResourceManager.h"
#include "ScreenSupport.h"
#include "Sound.h"
#include "TableTuning.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/PreferenceStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

const char* const kResultShowNumKey = "RESULTLAYSHOWNUM";
const int kTodayTotalLimit = 999999;
// Seconds after the last interstitial advert when the next result overlay asks for one.
const int kInterAdInterval = 300;
const float kShuffleFrameDelay = 0.05f;
const float kShuffleMoveTime = 0.6f;
const float kUnlockShineFrameTime = 0.5f;

eng::Point position(const std::string& key) {
    return tableServices::itemPosition(key);
}

// "+ 25" or "- 25".
std::string signedAmount(int amount) {
    return (amount < 0 ? "- " : "+ ") + std::to_string(std::llabs(amount));
}

// Takes a node out of the table but keeps it alive to the end of the frame: overlays close
// from the callbacks of their own buttons, listeners and actions.
void removeLater(eng::Node* node) {
    if (!node) return;
    node->retain();
    node->autorelease();
    node->removeFromParent();
}

void setAdmobEnableTouch(bool enable) {
    TableServices::current()->setBannerTouch(enable);
}

void showOrCloseAdMob(bool show, ADMOD_POS_INDEX slot) {
    TableServices::current()->showOrCloseBanner(show, slot);
}

// An animation of the frames behind the resource keys prefix 1 "_normal" to prefix N
// "_normal" (the frames that are missing left out).
eng::Animation* framesOfKeys(const std::string& prefix, int count) {
    eng::Animation* animation = eng::Animation::create();
    for (int n = 1; n <= count; ++n) {
        eng::String* name = ResourceManager::defaultResourceManager()->getImageName(
            prefix + std::to_string(n) + "_normal");
        eng::SpriteFrame* frame =
            name ? eng::SpriteFrameCache::getInstance()->spriteFrameByName(name->getString())
                 : nullptr;
        if (frame) animation->addSpriteFrame(frame);
    }
    return animation;
}

eng::SpriteFrame* shuffleFrame(int n) {
    eng::String* name =
        ResourceManager::defaultResourceManager()->getShuffleIconName("shuffle_flash_card", n);
    if (!name) return nullptr;
    return eng::SpriteFrameCache::getInstance()->spriteFrameByName(name->getString());
}

// Adds the shuffle frames first to last (inclusive) to an animation.
void addShuffleFrames(eng::Animation* animation, int first, int last) {
    for (int n = first; n <= last; ++n) {
        if (eng::SpriteFrame* frame = shuffleFrame(n)) animation->addSpriteFrame(frame);
    }
}

eng::Sprite* shuffleSprite(int n) {
    eng::SpriteFrame* frame = shuffleFrame(n);
    return frame ? eng::Sprite::createWithSpriteFrame(frame) : eng::Sprite::create();
}

}  // namespace

std::string BJKGamePlayScene::gatHandIconKey(int code, bool small) {
    const char* size = small ? "small" : "big";
    switch (code) {
        case GameResult_Win:
            return std::string("brand_") + size + "_win_normal";
        case GameResult_Lose:
            return std::string("brand_") + size + "_lose_normal";
        case GameResult_Push:
            return std::string("brand_") + size + "_push_normal";
        case GameResult_BlackJack:
            return std::string("brand_") + size + "_blackjack_normal";
        case GameResult_None:
            eng::log("get icon error!!");
            return "";
        default:
            return "";
    }
}

int BJKGamePlayScene::clampTodayTotal(long long total) {
    if (total > kTodayTotalLimit) return kTodayTotalLimit;
    if (total < -kTodayTotalLimit) return -kTodayTotalLimit;
    return static_cast<int>(total);
}

float BJKGamePlayScene::todayTotalFontSize(int absoluteTotal) {
    if (absoluteTotal < 100) return 105;
    if (absoluteTotal < 1000) return 82;
    if (absoluteTotal < 10000) return 75;
    if (absoluteTotal < 100000) return 60;
    return 52;
}

// --- Result overlay.

void BJKGamePlayScene::addGameResultLayer() {
    Config* config = tableServices::config();
    isResultLayerShown = true;
    tableServices::loadSpriteFrames("playResult.plist");
    showOrCloseAdMob(false, ADMOD_POS_5);
    config->setCurrentLayer(LAYER_RESULT);
    setMenuEnable(false);
    if (touchListener_) touchListener_->enabled = true;

    eng::Layer* layer = eng::Layer::create();
    eng::Sprite* background = spriteByKey("win-losepage_bg_desk_normal");
    background->setPosition(position("win_losepage_bg_desk"));
    layer->addChild(background);

    // The statistics learn this hand's amounts only at the end of the hand.
    const long long today = static_cast<long long>(gameStatistics->getCashResultToday()) +
                            gameResult->getResultAccount_Insurance() +
                            gameResult->getResultAccount() + gameResult->getResultAccount_Extend();
    const int total = clampTodayTotal(today);
    const int shown = std::abs(total);
    eng::LabelTTF* todayLabel =
        eng::LabelTTF::create(std::to_string(shown), "Arial-ItalicMT", todayTotalFontSize(shown));
    todayLabel->setPosition(position("win_today_chips_number") + tableTuning::kTodayFigureOffset);
    todayLabel->setName("todayTotal");
    layer->addChild(todayLabel);
    // The largest figure is the day's running total, not this hand's: it says so.
    eng::LabelTTF* todayCaption = eng::LabelTTF::create("TODAY", "Arial", 20);
    todayCaption->setColor(tableTuning::kOverlayTextColour);
    todayCaption->setPosition(position("win_today_chips_number") +
                              tableTuning::kTodayCaptionOffset);
    todayCaption->setName("todayCaption");
    layer->addChild(todayCaption);
    eng::Sprite* money = spriteByKey("win-losepage_symbol_money_normal");
    money->setPosition(eng::Point(todayLabel->getPositionX() +
                                      todayLabel->getContentSize().width / 2 +
                                      tableTuning::kTodayMoneyGap,
                                  position("win_losepage_unit").y));
    layer->addChild(money);
    if (total != 0) {
        eng::Sprite* sign = spriteByKey(total < 0 ? "win-losepage_symbol_m_normal"
                                                  : "win-losepage_symbol_p_normal");
        sign->setPosition(position("win_losepage_symbol"));
        sign->setName("todaySign");
        layer->addChild(sign);
    }

    const bool mainShown = gamePlayer_User->getisResultConfirmPop();
    const int code = mainShown ? gameResult->getResult() : gameResult->getResult_Extend();
    const int amount =
        mainShown ? gameResult->getResultAccount() : gameResult->getResultAccount_Extend();
    eng::Sprite* badge = spriteByKey(gatHandIconKey(code, false));
    // A wide badge (BLACKJACK's) moves right as far as it needs to stay on the panel.
    const float panelLeft = background->getPositionX() - background->getContentSize().width / 2;
    badge->setPosition(position("win_today_result_icon"));
    if (badge->getPositionX() - badge->getContentSize().width / 2 < panelLeft)
        badge->setPositionX(panelLeft + badge->getContentSize().width / 2);
    layer->addChild(badge);
    eng::LabelBMFont* amountLabel =
        eng::LabelBMFont::create(signedAmount(amount), shell::imageName("font_HARLOWSI30"));
    amountLabel->setColor(tableTuning::kOverlayTextColour);
    // The amount starts clear of a wide badge (BLACKJACK's).
    const float badgeRight = badge->getPositionX() + badge->getContentSize().width / 2;
    const float amountLeft =
        position("win_today_result_number").x - amountLabel->getContentSize().width / 2;
    amountLabel->setPosition(position("win_today_result_number") +
                             eng::Point(amountLeft < badgeRight ? badgeRight - amountLeft : 0, 0));
    layer->addChild(amountLabel);
    if (gameResult->getIsInsurance()) {
        eng::LabelBMFont* insurance = eng::LabelBMFont::create(
            "INSURANCE " + signedAmount(gameResult->getResultAccount_Insurance()),
            shell::imageName("font_HARLOWSI25"));
        insurance->setColor(tableTuning::kOverlayTextColour);
        insurance->setPosition(position("win_today_result_icon") +
                               tableTuning::kInsuranceLineOffset);
        insurance->setName("insuranceLine");
        layer->addChild(insurance);
    }
    // In plain words: which hand of a split this is, and a bust's total.
    if (gamePlayer_User->getisSplit()) {
        eng::LabelTTF* hand = eng::LabelTTF::create(mainShown ? "HAND 1" : "HAND 2", "Arial", 26);
        hand->setColor(tableTuning::kOverlayTextColour);
        hand->setPosition(position("win_losepage_btn_music") + tableTuning::kSplitHandNameOffset);
        hand->setName("handName");
        layer->addChild(hand);
    }
    const std::string bust = bustWords(mainShown);
    if (!bust.empty()) {
        eng::LabelTTF* words = eng::LabelTTF::create(bust, "Arial", 24);
        words->setColor(tableTuning::kOverlayTextColour);
        words->setPosition(
            eng::Point(position("win_losepage_bg_desk").x,
                       position("win_today_result_icon").y - tableTuning::kBustWordsDrop));
        words->setName("bustWords");
        layer->addChild(words);
    }
    TableServices::current()->trackHandResult(amount, gamePlayer_User->getcashAcount());

    const std::size_t count = result_History ? result_History->count() : 0;
    for (std::size_t k = 0; k < 4 && k < count; ++k) {
        auto* entry = static_cast<GameResultHistory*>(result_History->objectAtIndex(count - 1 - k));
        const std::string slot = std::to_string(k + 1);
        eng::Sprite* icon = spriteByKey(gatHandIconKey(entry->getResult(), true));
        icon->setPosition(position("win_history_result" + slot + "_icon"));
        layer->addChild(icon);
        eng::LabelBMFont* label = eng::LabelBMFont::create(signedAmount(entry->getResultAccount()),
                                                           shell::imageName("font_HARLOWSI25"));
        label->setColor(tableTuning::kOverlayTextColour);
        label->setPosition(position("win_history_result" + slot + "_number"));
        layer->addChild(label);
    }

    auto* music =
        eng::MenuItemImage::createWithFrames(shell::imageName("win-losepage_btn_music_normal"),
                                             shell::imageName("win-losepage_btn_music_selected"),
                                             "", [this](eng::Ref* sender) { musicPress(sender); });
    music->setPosition(position("win_losepage_btn_music"));
    const std::string off = shell::imageName("win-losepage_btn_off_normal");
    auto* close = eng::MenuItemImage::createWithFrames(
        off, off, "", [this](eng::Ref* sender) { existPress(sender); });
    close->setPosition(position("win_losepage_btn_off"));
    eng::Menu* menu = eng::Menu::createWithItems({music, close});
    menu->setPosition(eng::Point(0, 0));
    layer->addChild(menu);

    addChild(layer, getHighestChildZOrder() + 3);
    resultLayer = layer;
    musicItem = music;
    refreshMusicLook();

    eng::TouchListener* listener = eng::TouchListener::create();
    listener->swallowTouches = true;
    listener->onTouchBegan = [](eng::Touch*) { return true; };
    listener->onTouchEnded = [this](eng::Touch*) { existPress(nullptr); };
    eng::Director::getInstance()->getTouchDispatcher()->addTouchListener(listener, layer);

    const int64_t now = tableServices::nowSeconds();
    const int budget = getAdsNumInPlayScene();
    if (budget > 0) {
        ++resultLayerShowNum;
        if (resultLayerShowNum >= budget) {
            resultLayerShowNum = 0;
            setAdsNumInPlayScene(0);
            showInterstitialNow(now);
        }
        eng::PreferenceStore::getInstance()->setIntegerForKey(kResultShowNumKey,
                                                              resultLayerShowNum);
    }
    if (now - getlastInterAdTime() > kInterAdInterval) {
        setAdsNumInPlayScene(0);
        showInterstitialNow(now);
    }
}

std::string BJKGamePlayScene::bustWords(bool mainHand) const {
    BJKGamePlayer* user = gamePlayer_User;
    eng::Array* hand =
        mainHand ? user->getpokerCardList_Deal() : user->getpokerCardList_Deal_Extend();
    const int value = mainHand ? user->getcurrentCardsValue() : user->getcurrentCardsValue_Extend();
    if (value < 0) return "BUST " + std::to_string(BJKGamePlayer::landedHardTotal(hand));
    BJKGamePlayer* dealer = gamePlayer_Dealer;
    if (dealer && dealer->getcurrentCardsValue() < 0) {
        return "DEALER BUSTS " +
               std::to_string(BJKGamePlayer::landedHardTotal(dealer->getpokerCardList_Deal()));
    }
    return "";
}

void BJKGamePlayScene::showInterstitialNow(int64_t now) {
    setlastInterAdTime(now);
    showInterAD();
    showedAdmobToday();
}

void BJKGamePlayScene::existPress(eng::Ref*) {
    const int desk = gameStatistics ? gameStatistics->getCurSelectedDesk() : 1;
    if (desk == 6 || desk == 7) {
        showOrCloseAdMob(false, ADMOD_POS_0);
    } else {
        showOrCloseAdMob(false, ADMOD_POS_5);
        setAdmobEnableTouch(false);
    }
    setMenuEnable(true);
    removeLater(resultLayer);
    resultLayer = nullptr;
    musicItem = nullptr;
    eng::Director::getInstance()->resume();

    BJKGamePlayer* user = gamePlayer_User;
    // Each confirmed hand's cards go to the discard pile.
    if (user->getisResultConfirmPop()) {
        user->resultConfirmToDo();
        recycleCards(user);
    }
    if (user->getisResultConfirmPop_Extend()) {
        user->resultConfirmToDo_Extend();
        recycleCards(user);
    }
    isResultLayerAllowed = true;
    resultLayerDelay = resultLayerFrames();
    user->intialUserControlDone();
    user->intialUserClue();
    setAdmobEnableTouch(true);
    isResultLayerShown = false;
    tableServices::config()->setCurrentLayer(LAYER_TABLE);
}

// --- Win shine.

void BJKGamePlayScene::showWinShineLayer(WIN_SHINE_INDEX index) {
    Config* config = tableServices::config();
    isAchievementLayerPop = true;
    tableServices::loadSpriteFrames("playWinShine.plist");
    // The pop-up only announces: the table keeps its touches, and the first one closes it
    // and goes on to what it touched.
    eng::Layer* layer = eng::Layer::create();

    eng::Sprite* background = spriteByKey("blackjack_win_bg_normal");
    background->setPosition(position("win_shine_bg"));
    layer->addChild(background);

    eng::Sprite* shine = spriteByKey("blackjack_win_shine1_normal");
    shine->setPosition(position("win_shine_bg_shine"));
    layer->addChild(shine);
    eng::Animation* animation = framesOfKeys("blackjack_win_shine", 4);
    animation->setDelayPerUnit(0.25f);
    animation->setLoops(2);
    // Two rounds of the four frames: the overlay stays two seconds.
    shine->runAction(eng::Sequence::create(
        {eng::Spawn::create(eng::Animate::create(animation), eng::DelayTime::create(2.0f)),
         eng::CallFunc::create([this] { removeWinShinelayer(); })}));

    eng::String* icon = ResourceManager::getShineIconName(index);
    eng::Sprite* iconSprite = spriteByKey(icon->getString());
    iconSprite->setPosition(position("win_shine_icon"));
    layer->addChild(iconSprite);
    eng::LabelBMFont* word = eng::LabelBMFont::create(
        ResourceManager::getShineWord(index)->getString(), shell::imageName("font_HARLOWSI25"),
        config->getwinShineWordWidth(), eng::TextHAlignment::Center);
    word->setPosition(position("win_shine_words"));
    layer->addChild(word);

    addChild(layer, getHighestChildZOrder() + 3);
    winShineLayer = layer;
    setAdmobEnableTouch(false);
}

void BJKGamePlayScene::removeWinShinelayer() {
    removeLater(winShineLayer);
    winShineLayer = nullptr;
    setAdmobEnableTouch(true);
    isAchievementLayerPop = false;
    isShowLayer = false;
}

// --- Reshuffle.

void BJKGamePlayScene::shuffleCardAnimateLayer() {
    Config* config = tableServices::config();
    scheduleOnce(
        "shuffleCardsSoundDelay", [this](float dt) { shuffleCardsSoundDelay(dt); }, 0.3f);
    isShowLayer = true;
    if (shoeSprite) shoeSprite->setVisible(false);
    for (eng::Ref* r : *cardGauge_Arr) static_cast<eng::Node*>(r)->setVisible(false);
    if (shoeCountLabel) shoeCountLabel->setVisible(false);
    setMenuEnable(false);
    setAdmobEnableTouch(false);

    for (const char* atlas :
         {"shuffleCard.plist", "shuffleCard2.plist", "shuffleCard3.plist", "shuffleCard4.plist"}) {
        tableServices::loadSpriteFrames(atlas);
    }
    eng::Layer* layer = eng::Layer::create();
    eng::Sprite* background = spriteByKey("shuffle_bg_down_normal");
    background->setPosition(position("shuffle_bg"));
    layer->addChild(background);
    shuffleStaticCard = shuffleSprite(23);
    shuffleStaticCard->setPosition(position("shuffle_center"));
    layer->addChild(shuffleStaticCard);

    eng::Animation* spread = eng::Animation::create();
    addShuffleFrames(spread, 80, 86);
    spread->setDelayPerUnit(kShuffleFrameDelay);
    eng::Animation* riffle = eng::Animation::create();
    addShuffleFrames(riffle, 24, 86);
    addShuffleFrames(riffle, 24, 86);
    addShuffleFrames(riffle, 24, 79);
    riffle->setDelayPerUnit(kShuffleFrameDelay);

    // The reshuffle holds the table for some seconds: it says what is going on.
    eng::LabelTTF* caption = eng::LabelTTF::create("SHUFFLING", "Arial", 30);
    caption->setColor(tableTuning::kOverlayTextColour);
    caption->setPosition(position("shuffle_center") + tableTuning::kShufflingCaptionOffset);
    caption->setName("shufflingCaption");
    layer->addChild(caption);

    shuffleMovingCard = shuffleSprite(79);
    shuffleMovingCard->setPosition(position("shuffle_card_pos"));
    shuffleMovingCard->setScale(0.4f);
    layer->addChild(shuffleMovingCard);
    addChild(layer, config->getlayerAddedZorder());
    shuffleLayer = layer;
    // The overlay holds the table; a touch on it is not lost but asks it to end.
    eng::TouchListener* listener = eng::TouchListener::create();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](eng::Touch*) {
        askToSkipShuffle();
        return true;
    };
    eng::Director::getInstance()->getTouchDispatcher()->addTouchListener(listener, layer);
    shuffleSkippable_ = shuffleSkipAsked_ = false;
    scheduleOnce(
        "shuffleSkippable",
        [this](float) {
            shuffleSkippable_ = true;
            if (shuffleSkipAsked_) skipShuffle();
        },
        kShuffleShownBeforeSkip);

    shuffleMovingCard->runAction(eng::Sequence::create({
        eng::MoveTo::create(kShuffleMoveTime, position("shuffle_center")),
        eng::ScaleTo::create(kShuffleMoveTime, 1),
        eng::Animate::create(spread),
        eng::CallFunc::create([this] { moveCardStatic(); }),
        eng::Animate::create(riffle),
        eng::CallFunc::create([this] { moveShuffleCard(); }),
    }));
}

void BJKGamePlayScene::moveCardStatic() {
    removeLater(shuffleStaticCard);
    shuffleStaticCard = nullptr;
}

void BJKGamePlayScene::moveShuffleCard() {
    if (!shuffleMovingCard) return;
    if (eng::SpriteFrame* frame = shuffleFrame(79)) shuffleMovingCard->setSpriteFrame(frame);
    shuffleMovingCard->runAction(eng::Sequence::create({
        eng::ScaleTo::create(kShuffleMoveTime, 0.4f),
        eng::MoveTo::create(kShuffleMoveTime, position("shuffle_card_pos")),
        eng::CallFunc::create([this] { rotateCard(); }),
    }));
}

void BJKGamePlayScene::rotateCard() {
    const std::string name = shell::imageName("shuffle_flash_poker1_normal");
    if (shuffleMovingCard && !name.empty()) shuffleMovingCard->setSpriteFrame(name);
    removeShuffleCardlayer();
}

void BJKGamePlayScene::removeShuffleCardlayer() {
    unschedule("shuffleSkippable");
    removeLater(shuffleLayer);
    shuffleLayer = nullptr;
    shuffleStaticCard = nullptr;
    shuffleMovingCard = nullptr;
    setMenuEnable(true);
    setAdmobEnableTouch(true);
    if (shoeSprite) shoeSprite->setVisible(true);
    if (shoeCountLabel) shoeCountLabel->setVisible(true);
    isShowLayer = false;
    tableServices::config()->setRecycleCardsCountLeft(Config::getRandomNumber(90, 120));
    for (eng::Ref* r : *cardGauge_Arr) static_cast<eng::Node*>(r)->setVisible(true);
}

void BJKGamePlayScene::askToSkipShuffle() {
    if (!shuffleLayer) return;
    shuffleSkipAsked_ = true;
    if (shuffleSkippable_) skipShuffle();
}

void BJKGamePlayScene::skipShuffle() {
    if (!shuffleLayer) return;
    if (shuffleMovingCard) shuffleMovingCard->stopAllActions();
    unschedule("shuffleCardsSoundDelay");
    tableSound()->stopSoundBackground();
    removeShuffleCardlayer();
}

void BJKGamePlayScene::shuffleCardsSoundDelay(float) {
    // The shuffle plays whatever the music switch says.
    tableSound()->playShuffleSound();
}

// --- Pop-ups of the map and the bonus.

void BJKGamePlayScene::showUnLockLayer(int casino) {
    Config* config = tableServices::config();
    isUnLockShow = true;
    tableServices::loadSpriteFrames("unlockShine.plist");
    // Like the win shine, it announces without holding the table.
    eng::Layer* layer = eng::Layer::create();

    const std::string n = std::to_string(casino);
    tableServices::loadSpriteFrames("unlock" + n + ".plist");
    eng::Sprite* background = spriteByKey("unlock_bg_" + n + "_normal");
    background->setPosition(position("unlock_bg_desk"));
    layer->addChild(background);

    // The minimum bet starts at the x of its position.
    eng::LabelBMFont* minBet = eng::LabelBMFont::create(std::to_string(config->getMinBet(casino)),
                                                        shell::imageName("font_BOOKOSB15"));
    const eng::Point at = position("unlock_minbet");
    minBet->setPosition(eng::Point(at.x + minBet->getContentSize().width / 2, at.y));
    layer->addChild(minBet);

    eng::Sprite* shine = spriteByKey("unlock_shine_1_normal");
    shine->setPosition(position("unlock_shine_lock"));
    layer->addChild(shine);
    eng::Animation* animation = framesOfKeys("unlock_shine_", 4);
    animation->setDelayPerUnit(kUnlockShineFrameTime);
    animation->setRestoreOriginalFrame(true);
    // Two rounds of the four frames: the pop-up stays four seconds.
    animation->setLoops(2);
    shine->runAction(eng::Sequence::create(eng::Animate::create(animation),
                                           eng::CallFunc::create([this] { removeUnLocklayer(); })));

    addChild(layer, getHighestChildZOrder() + 3);
    unLockLayer = layer;
    config->setCurrentLayer(LAYER_UNLOCK_POP_UP);
    setAdmobEnableTouch(false);
}

void BJKGamePlayScene::removeUnLocklayer() {
    removeLater(unLockLayer);
    unLockLayer = nullptr;
    setAdmobEnableTouch(true);
    isUnLockShow = false;
    isShowLayer = false;
    tableServices::config()->setCurrentLayer(LAYER_TABLE);
}

void BJKGamePlayScene::removeBonusAnimation() {
    removeLater(bonusAnimation);
    bonusAnimation = nullptr;
}
