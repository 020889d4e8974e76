#include "BJKGamePlayScene.h"

#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"
#include "InputState.h"
#include "Sound.h"
#include "TableTuning.h"
#include "TextUtils.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Touch.h"

eng::Scene* BJKGamePlayScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    BJKGamePlayScene* table = create();
    if (table) scene->addChild(table);
    return scene;
}

BJKGamePlayScene* BJKGamePlayScene::runningTable() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren()) {
        if (auto* table = dynamic_cast<BJKGamePlayScene*>(child)) return table;
    }
    return nullptr;
}

BJKGamePlayScene::~BJKGamePlayScene() {
    if (touchListener_) touchListener_->release();
    setgamePlayer_Dealer(nullptr);
    setgamePlayer_User(nullptr);
    setgameStatistics(nullptr);
    setgameResult(nullptr);
    setresult_History(nullptr);
    setresult_HistoryThisHand(nullptr);
    setchipsValueType_List(nullptr);
    setinputState(nullptr);
    setpokerCardList_NotDeal(nullptr);
    setpokerCardList_Recycle(nullptr);
    setpokerCardList_Creat(nullptr);
    setcardGauge_Arr(nullptr);
    setgameAchievement(nullptr);
}

bool BJKGamePlayScene::isNormalPlay() const {
    return tableServices::config()->getCurPlayMode() != GAME_MODE_TRAINING;
}

std::vector<std::string> BJKGamePlayScene::atlasFiles(bool normalPlay, int desk) {
    std::vector<std::string> files;
    if (normalPlay) {
        files.push_back("playBg" + std::to_string(desk < 1 || desk > 7 ? 1 : desk) + ".plist");
    } else {
        files.push_back("trainingItem.plist");
        files.push_back("trainingHitBtn.plist");
    }
    // The overlays' atlases too, so that no overlay decodes pictures in the middle of play.
    for (const char* atlas :
         {"playItemAndWords.plist", "chips.plist", "cards.plist", "playResult.plist",
          "playWinShine.plist", "helpItem.plist", "shuffleCard.plist", "shuffleCard2.plist",
          "shuffleCard3.plist", "shuffleCard4.plist"}) {
        files.push_back(atlas);
    }
    return files;
}

bool BJKGamePlayScene::init() {
    if (!eng::Node::init()) return false;
    Config* config = tableServices::config();
    isTableHalted = false;
    isShowLayer = false;
    isRestSaved = false;
    for (const std::string& atlas :
         atlasFiles(isNormalPlay(), tableServices::applicationStatistics()->getCurSelectedDesk())) {
        tableServices::loadSpriteFrames(atlas);
    }
    addChild(eng::SpriteBatchNode::createWithFile("cards.pvr.ccz", 29));
    openBannerSlot();
    // The menu music does not play at the table.
    if (soundOn()) tableSound()->stopSoundBackground();

    setpokerCardList_NotDeal(eng::Array::create());
    setpokerCardList_Recycle(eng::Array::create());
    setpokerCardList_Creat(eng::Array::create());
    setresult_History(eng::Array::create());
    setcardGauge_Arr(eng::Array::create());

    initWithImage();
    initBlackJack();

    isResultLayerAllowed = true;
    resultLayerDelay = resultLayerFrames();
    setinputState(nullptr);
    isEndShown = false;
    isUnLockShow = false;
    isResultLayerShown = false;
    config->setCurrentLayer(LAYER_TABLE);
    return true;
}

void BJKGamePlayScene::initBlackJack() {
    Config* config = tableServices::config();
    pokerCardNotDeal_Position = config->getCardNotDealPos();
    isRecycleCardsAnimationRunning = isAchievementLayerPop = isHelpShown = false;
    isIntialNewHand = isNewHand = isIntialCard = isRestSaved = false;
    dealerGetCardDelay = 0;
    setgameResult(nullptr);

    setchipsValueType_List(config->getChipTypeList());
    setgamePlayer_Dealer(BJKGamePlayer::create(GAME_PLAYER_DEALER, this));
    gamePlayer_Dealer->intialPlayer();
    setgamePlayer_User(BJKGamePlayer::create(GAME_PLAYER_USER, this));
    gamePlayer_User->setisMe(true);
    gamePlayer_User->setchipsValueType_List(chipsValueType_List);
    gamePlayer_User->intialPlayer();

    if (!isNormalPlay()) {
        auto* statistics = new GameStatistics();
        setgameStatistics(statistics);
        statistics->release();
        setgameResult(newResultDatedToday());
        trainingMode();
        intialCard();
    } else {
        setgameStatistics(tableServices::applicationStatistics());
        // The hand's result is read back first: a hand interrupted after it was settled is
        // shown, counted and paid with the result it had.
        setgameResult(newResultDatedToday());
        eng::String* storedResult = GameStatistics::loadCurrentGameStatistics("Game_Result");
        if (storedResult && !storedResult->getString().empty())
            gameResult->loadString(storedResult);
        if (!loadRestorePoint()) {
            const int counts[6] = {config->getChips100(), config->getChips50(),
                                   config->getChips25(),  config->getChips10(),
                                   config->getChips5(),   config->getChips1()};
            const int values[6] = {100, 50, 25, 10, 5, 1};
            for (int k = 0; k < 6; ++k) {
                for (int i = 0; i < counts[k]; ++i) {
                    BJKChip* chip = gamePlayer_User->createChip(
                        values[k], gamePlayer_User->getchips_UserCashList_VesselsOut());
                    gamePlayer_User->getchips_UserCashList()->addObject(chip);
                    gamePlayer_User->getchips_UserCashList_Stack()->addObject(chip);
                }
            }
            gamePlayer_User->setisChips_UserCashList_Change(true);
            intialCard();
        }
        dayRollover(true);
    }
    gameStatistics->setIsBroke(false);
    gameStatistics->setCash(userChipsTotal());
    awardChips();
    buyChips();
    gamePlayer_User->chips_Optimize();
    gamePlayer_User->chip_User_AccountRefresh();
}

GameResult* BJKGamePlayScene::newResultDatedToday() const {
    GameResult* result = GameResult::create();
    result->setDate(Config::getTodaydaysStr());
    return result;
}

int BJKGamePlayScene::userChipsTotal() const {
    BJKGamePlayer* user = gamePlayer_User;
    if (!user) return 0;
    long long total =
        static_cast<long long>(user->chips_GetUserCash(user->getchips_UserCashList())) +
        user->chips_GetUserCash(user->getchips_UserCashDownList()) +
        user->chips_GetUserCash(user->getchips_UserCashDownList_Extend()) +
        user->chips_GetUserCash(user->getchips_UserCashDownList_Insurance());
    return tableServices::saturate(total);
}

void BJKGamePlayScene::trainingMode() {
    BJKGamePlayer* user = gamePlayer_User;
    eng::Point start = tableServices::itemPosition("gameplay_chips_region1");
    for (int i = 0; i < 5; ++i) {
        BJKChip* chip = user->createChip(1, start);
        user->getchips_UserCashList()->addObject(chip);
        user->getchips_UserCashList_Stack()->addObject(chip);
    }
    user->setisChips_UserCashList_Change(true);
    gameStatistics->setCash(5);
}

eng::String* BJKGamePlayScene::getHintWord() const {
    BJKGamePlayer* user = gamePlayer_User;
    eng::Array* dealerHand =
        gamePlayer_Dealer ? gamePlayer_Dealer->getpokerCardList_Deal() : nullptr;
    if (!user || !dealerHand || dealerHand->count() == 0) return eng::String::create("");
    int upCard = static_cast<BJKPokerCard*>(dealerHand->objectAtIndex(0))->getcardValue();
    eng::Array* values = eng::Array::create();
    if (eng::Array* hand = user->currentCardListArray()) {
        for (eng::Ref* r : *hand) {
            int value = static_cast<BJKPokerCard*>(r)->getcardValue();
            values->addObject(eng::String::createWithFormat("%d", value > 10 ? 10 : value));
        }
    }
    sortByAscend(values);
    return tableServices::config()->getHintWord(
        upCard > 10 ? 10 : upCard, values, user->getisDoubleEnable(), user->getisSplitEnable());
}

void BJKGamePlayScene::onEnter() {
    eng::Node::onEnter();
    scheduleUpdate();
    if (!touchListener_) {
        touchListener_ = eng::TouchListener::create();
        touchListener_->retain();
        touchListener_->onTouchBegan = [this](eng::Touch* t) {
            return touchBegan(t->getLocation());
        };
        touchListener_->onTouchMoved = [this](eng::Touch* t) { touchMoved(t->getLocation()); };
        touchListener_->onTouchEnded = [this](eng::Touch* t) { touchEnded(t->getLocation()); };
    }
    eng::Director::getInstance()->getTouchDispatcher()->addTouchListener(touchListener_, this);
    startPresentationListeners();
}

void BJKGamePlayScene::onExit() {
    stopPresentationListeners();
    unscheduleUpdate();
    if (touchListener_)
        eng::Director::getInstance()->getTouchDispatcher()->removeListener(touchListener_);
    eng::Node::onExit();
}

void BJKGamePlayScene::update(float dt) {
    if (isHelpShown) return;
    creditPurchase();
    if (dealSave_) {
        if (!GameStatistics::recordWritesDurable(*dealSave_)) return;
        dealSave_.reset();
    }
    if (inputState) {
        handleInput(inputState);
        setinputState(nullptr);
    }
    gameProcessControl(dt);
    gamePlayer_Dealer->update(dt);
    gamePlayer_User->update(dt);
    insuranceTimerRefresh();
    gamePlayer_User->draw(dt);
    gamePlayer_Dealer->draw(dt);
    for (eng::Ref* r : *pokerCardList_Recycle) {
        auto* card = static_cast<BJKPokerCard*>(r);
        card->update(dt);
        if (card->getposition_Now() != card->getposition_Target()) {
            card->draw();
        } else {
            restOffTable(card);
        }
    }
    drawResult(dt);
    insuranceCountdownRefresh();
}

void BJKGamePlayScene::insuranceTimerRefresh() {
    const bool running = isScheduled(kInsuranceTimer);
    if (gamePlayer_User->getisScheduled() == running) return;
    if (running) {
        unschedule(kInsuranceTimer);
    } else {
        schedule(
            kInsuranceTimer, [this](float dt) { gamePlayer_User->userCheckInsuranced(dt); },
            tableTuning::kInsuranceOfferSeconds);
    }
}

void BJKGamePlayScene::insuranceCountdownRefresh() {
    const uint32_t frames = scheduledFramesLeft(kInsuranceTimer);
    if (!insuranceCountdown_) {
        if (frames == 0) return;
        insuranceCountdown_ = eng::LabelTTF::create("", "Arial", 26);
        insuranceCountdown_->setColor(tableTuning::kOverlayTextColour);
        insuranceCountdown_->setName("insuranceCountdown");
        addChild(insuranceCountdown_, 100);
    }
    insuranceCountdown_->setVisible(frames > 0);
    const bool evenMoney = frames > 0 && gamePlayer_User->isEvenMoneyOffer();
    if (evenMoneyCaption_) evenMoneyCaption_->setVisible(evenMoney);
    if (frames == 0) return;
    insuranceCountdown_->setString(std::to_string((frames + 59) / 60) + " s");
    insuranceCountdown_->setPosition(gamePlayer_User->getinsurance_Position() +
                                     tableTuning::kInsuranceCountdownOffset);
    if (evenMoney && !evenMoneyCaption_) {
        evenMoneyCaption_ = eng::LabelTTF::create("WINS EXACTLY YOUR BET", "Arial", 16);
        evenMoneyCaption_->setColor(tableTuning::kOverlayTextColour);
        evenMoneyCaption_->setName("evenMoneyCaption");
        evenMoneyCaption_->setPosition(gamePlayer_User->getinsurance_Position() +
                                       tableTuning::kEvenMoneyCaptionOffset);
        addChild(evenMoneyCaption_, 100);
    }
}

bool BJKGamePlayScene::touchBegan(const eng::Point& location) {
    if (isHelpShown) removeHelpLayer();
    // An announcement closes on the first touch, which then does what it touched.
    if (winShineLayer) removeWinShinelayer();
    if (unLockLayer) removeUnLocklayer();
    if (isResultLayerShown || eng::Director::getInstance()->isPaused()) return false;
    setinputState(InputState::create(1, location));
    handleInput(inputState);
    return true;
}

void BJKGamePlayScene::touchMoved(const eng::Point& location) {
    if (isResultLayerShown) return;
    setinputState(InputState::create(2, location));
    handleInput(inputState);
}

void BJKGamePlayScene::touchEnded(const eng::Point& location) {
    if (isResultLayerShown) existPress(nullptr);
    setinputState(InputState::create(3, location));
    handleInput(inputState);
}

void BJKGamePlayScene::handleInput(InputState* input) {
    if (gamePlayer_User && input) gamePlayer_User->handleInput(input);
}

bool BJKGamePlayScene::isUserAllDeal() const {
    if (isNewHand) return true;
    return gamePlayer_User ? gamePlayer_User->getisDealDone() : true;
}

bool BJKGamePlayScene::isUserAllStand() const {
    BJKGamePlayer* user = gamePlayer_User;
    if (!user) return false;
    return user->getisStand() && (!user->getisSplit() || user->getisStand_Extend());
}

bool BJKGamePlayScene::isUserInsurance() const {
    return gamePlayer_User && gamePlayer_User->getisInsurance();
}

bool BJKGamePlayScene::isUserAllDone() const {
    BJKGamePlayer* user = gamePlayer_User;
    if (!user) return false;
    return user->getisAllEnd() && (!user->getisSplit() || user->getisAllEnd_Extend()) &&
           (!user->getisInsurance() || user->getisAllInsuranceEnd());
}

bool BJKGamePlayScene::isUserAllAllDone() const {
    return isUserAllDone();
}

// --- Result overlay.

int BJKGamePlayScene::resultLayerFrames() {
    return tableServices::config()->getAddResultLayerDelay() + tableTuning::kResultDelayExtraFrames;
}

void BJKGamePlayScene::drawResult(float) {
    BJKGamePlayer* user = gamePlayer_User;
    if (!(user->getisResultConfirmPop() || user->getisResultConfirmPop_Extend()) || !seatsSteady())
        return;
    resultLayerDelay = resultLayerDelay >= 2 ? resultLayerDelay - 1 : 0;
    if (isResultLayerAllowed && resultLayerDelay < 1) {
        isResultLayerAllowed = false;
        addGameResultLayer();
    }
}

// --- The end of a training run.

void BJKGamePlayScene::showTrainingCloseLayer(TRAINING_END_INDEX index) {
    TableServices* services = TableServices::current();
    services->showOrCloseBanner(false, ADMOD_POS_0);
    services->setTrainingRun(index == TRAINING_END_WON, gameStatistics->getPlayTimes(),
                             gameStatistics->getWon_Times(), gameStatistics->getBlackJack_Times());
    services->showTrainingSummary();
}

void BJKGamePlayScene::dayRollover(bool tableEntry) {
    gameStatistics->dayRollover(tableEntry);
}

void BJKGamePlayScene::recordHandEnd() {
    BJKGamePlayer* user = gamePlayer_User;
    SeatHandFlags flags;
    flags.isSplit = user->getisSplit();
    flags.isGambledAllChips = user->getisGambledAllChips();
    flags.isHitOn19 = user->getisHitOn19();
    flags.isHitOn20 = user->getisHitOn20();
    flags.isDouble = user->getisDouble();
    flags.isHitOn19_Extend = user->getisHitOn19_Extend();
    flags.isHitOn20_Extend = user->getisHitOn20_Extend();
    flags.isDouble_Extend = user->getisDouble_Extend();
    gameStatistics->recordHandEnd(gameResult, flags, userChipsTotal(), result_History,
                                  *tableServices::config());
}
