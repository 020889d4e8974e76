#include "BJKGamePlayScene.h"

#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "CardShowMode.h"
#include "Config.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"
#include "InputState.h"
#include "Sound.h"
#include "TextUtils.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Touch.h"

namespace {

std::size_t countOf(const eng::Array* list) {
    return list ? list->count() : 0;
}

// Suits in the order the decks are built: spades, diamonds, clubs, hearts.
const Suit kDeckSuits[4] = {SUIT_SPADE, SUIT_DIAMOND, SUIT_CLUB, SUIT_HEART};

}  // namespace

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
    setpokerCardList_Shuffle(nullptr);
    setcardGauge_Arr(nullptr);
    setgameAchievement(nullptr);
}

bool BJKGamePlayScene::isNormalPlay() const {
    return tableServices::config()->getCurPlayMode() != GAME_MODE_TRAINING;
}

bool BJKGamePlayScene::init() {
    if (!eng::Node::init()) return false;
    Config* config = tableServices::config();
    isTableHalted = false;
    isShowLayer = false;
    isRestSaved = false;
    if (isNormalPlay()) {
        int desk = tableServices::applicationStatistics()->getCurSelectedDesk();
        if (desk < 1 || desk > 7) desk = 1;
        tableServices::loadSpriteFrames(
            eng::String::createWithFormat("playBg%d.plist", desk)->getString());
    } else {
        tableServices::loadSpriteFrames("trainingItem.plist");
        tableServices::loadSpriteFrames("trainingHitBtn.plist");
    }
    tableServices::loadSpriteFrames("playItemAndWords.plist");
    tableServices::loadSpriteFrames("chips.plist");
    tableServices::loadSpriteFrames("cards.plist");
    addChild(eng::SpriteBatchNode::createWithFile("cards.pvr.ccz", 29));
    openBannerSlot();
    // The menu music does not play at the table.
    if (soundOn()) tableSound()->stopSoundBackground();

    setpokerCardList_NotDeal(eng::Array::create());
    setpokerCardList_Recycle(eng::Array::create());
    setpokerCardList_Creat(eng::Array::create());
    setpokerCardList_Shuffle(eng::Array::create());
    setresult_History(eng::Array::create());
    setcardGauge_Arr(eng::Array::create());

    initWithImage();
    initBlackJack();

    isResultLayerAllowed = true;
    resultLayerDelay = config->getAddResultLayerDelay();
    setinputState(nullptr);
    isEndShown = false;
    isUnLockShow = false;
    isResultLayerShown = false;
    config->setCurrentLayer(3);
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
    if (!user || countOf(dealerHand) == 0) return eng::String::create("");
    int upCard = static_cast<BJKPokerCard*>(dealerHand->objectAtIndex(0))->getcardValue();
    eng::Array* values = eng::Array::create();
    if (eng::Array* hand = user->currentCardListArray()) {
        for (eng::Ref* r : *hand) {
            int value = static_cast<BJKPokerCard*>(r)->getcardValue();
            values->addObject(eng::String::createWithFormat("%d", value > 10 ? 10 : value));
        }
    }
    sortByAscend(values);
    return tableServices::config()->getHintWord(upCard > 10 ? 10 : upCard, values,
                                                user->getisDoubleEnable());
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
    if (leaveForPurchase()) return;
    if (inputState) {
        handleInput(inputState);
        setinputState(nullptr);
    }
    gameProcessControl(dt);
    gamePlayer_Dealer->update(dt);
    gamePlayer_User->update(dt);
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
}

bool BJKGamePlayScene::touchBegan(const eng::Point& location) {
    if (isHelpShown) removeHelpLayer();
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

// --- Cards and shoe.

void BJKGamePlayScene::intialCard() {
    Config* config = tableServices::config();
    const eng::Point origin(-83, 583);
    for (int deck = 0; deck < 6; ++deck) {
        for (Suit suit : kDeckSuits) {
            for (int rank = 1; rank <= 13; ++rank) {
                BJKPokerCard* card =
                    BJKPokerCard::create(tableServices::pokerCardName(suit, rank), origin);
                card->setposition_Now(origin);
                card->setposition_Target(origin);
                card->setcardValue(rank);
                card->setcardSuit(suit);
                card->setisShow(false);
                pokerCardList_Creat->addObject(card);
                card->addToSuperNode(this);
            }
        }
    }
    for (std::size_t n = pokerCardList_Creat->count(); n > 0; --n) {
        int index = config->getRandomNumber(0, static_cast<int>(pokerCardList_Creat->count()));
        eng::Ref* card = pokerCardList_Creat->objectAtIndex(static_cast<std::size_t>(index));
        pokerCardList_Shuffle->addObject(card);
        pokerCardList_Creat->removeObjectAtIndex(static_cast<std::size_t>(index));
    }
    for (eng::Ref* r : *pokerCardList_Shuffle) {
        auto* card = static_cast<BJKPokerCard*>(r);
        card->setposition_Target(pokerCardNotDeal_Position);
        card->setposition_Now(pokerCardNotDeal_Position);
        card->setisShow(false);
        restOffTable(card);
        pokerCardList_NotDeal->addObject(card);
    }
    pokerCardList_Shuffle->removeAllObjects();
}

void BJKGamePlayScene::recycleHand(eng::Array* hand) {
    if (!hand) return;
    Config* config = tableServices::config();
    for (eng::Ref* r : *hand) {
        auto* card = static_cast<BJKPokerCard*>(r);
        card->setTarget(config->getCardRecyclePos(), config->getCardRecycleRotation());
        pokerCardList_Recycle->addObject(card);
    }
    hand->removeAllObjects();
}

void BJKGamePlayScene::recycleCards(BJKGamePlayer* seat) {
    if (!seat) return;
    if (seat->getgamePlayerType() == GAME_PLAYER_USER) {
        recycleHand(seat->currentCardListArray());
    } else if (seat->getgamePlayerType() == GAME_PLAYER_DEALER) {
        recycleHand(seat->getpokerCardList_Deal());
    }
}

void BJKGamePlayScene::recycleAllTheCards() {
    Config* config = tableServices::config();
    pokerCardList_Creat->removeAllObjects();
    pokerCardList_Shuffle->removeAllObjects();
    for (eng::Ref* r : *pokerCardList_NotDeal) pokerCardList_Creat->addObject(r);
    for (eng::Ref* r : *pokerCardList_Recycle) pokerCardList_Creat->addObject(r);
    pokerCardList_NotDeal->removeAllObjects();
    pokerCardList_Recycle->removeAllObjects();
    for (std::size_t n = pokerCardList_Creat->count(); n > 0; --n) {
        int index = config->getRandomNumber(0, static_cast<int>(pokerCardList_Creat->count()));
        auto* card = static_cast<BJKPokerCard*>(
            pokerCardList_Creat->objectAtIndex(static_cast<std::size_t>(index)));
        card->setposition_Target(pokerCardNotDeal_Position);
        card->setposition_Now(pokerCardNotDeal_Position);
        card->setisShow(false);
        restOffTable(card);
        pokerCardList_NotDeal->addObject(card);
        pokerCardList_Creat->removeObjectAtIndex(static_cast<std::size_t>(index));
    }
    isRecycleCardsAnimationRunning = false;
}

bool BJKGamePlayScene::isCardList_Deal_InSteady(eng::Array* list) {
    if (!list) return true;
    for (eng::Ref* r : *list) {
        auto* card = static_cast<BJKPokerCard*>(r);
        const eng::Point& now = card->getposition_Now();
        const eng::Point& target = card->getposition_Target();
        // A card counts as moving only while both coordinates differ.
        if (now.x != target.x && now.y != target.y) return false;
    }
    return true;
}

bool BJKGamePlayScene::isCardsNotDealSteady() const {
    return isCardList_Deal_InSteady(pokerCardList_NotDeal);
}

bool BJKGamePlayScene::isCardsRecycleSteady() const {
    return isCardList_Deal_InSteady(pokerCardList_Recycle);
}

bool BJKGamePlayScene::isCardsNotDealRecycleSteady() const {
    return isCardsNotDealSteady() && isCardsRecycleSteady();
}

void BJKGamePlayScene::restOffTable(BJKPokerCard* card) {
    // The shoe and the discard pile lie off the screen: their cards need not be drawn at all,
    // which keeps the frame's drawing to the cards in play.
    eng::Sprite* sprite = card->getcardSprite();
    if (sprite && sprite->isVisible()) sprite->setVisible(false);
}

BJKPokerCard* BJKGamePlayScene::takeCardFromShoe() {
    if (countOf(pokerCardList_NotDeal) == 0) {
        if (countOf(pokerCardList_Recycle) == 0) return nullptr;
        // Training never reshuffles between hands, so a long run can use up the shoe: the
        // discard pile is shuffled back in rather than dealing from nothing.
        eng::log("shoe empty: the discard pile is shuffled back in");
        recycleAllTheCards();
    }
    auto* card = static_cast<BJKPokerCard*>(pokerCardList_NotDeal->lastObject());
    card->retain();
    card->autorelease();
    pokerCardList_NotDeal->removeLastObject();
    if (card->getcardSprite()) card->getcardSprite()->setVisible(true);
    return card;
}

void BJKGamePlayScene::dealCardTo(BJKGamePlayer* seat, eng::Array* hand, bool faceUp) {
    if (!seat || !hand) return;
    BJKPokerCard* card = takeCardFromShoe();
    if (!card) return;
    card->setisShow(faceUp);
    card->setcanPlayMusic(true);
    eng::Array* slots = seat->getcardShowMode_Arr();
    std::size_t n = hand->count();
    if (countOf(slots) > 0) {
        auto* slot = static_cast<CardShowMode*>(
            slots->objectAtIndex(n < slots->count() ? n : slots->count() - 1));
        card->setTarget(slot->getposition(), slot->getrotation());
    }
    hand->addObject(card);
}

int BJKGamePlayScene::shoeGaugeLevel(int undealt, int threshold) {
    if (threshold >= 312) return undealt > threshold ? 10 : 0;
    int g = ((undealt - threshold) * 10) / (312 - threshold) + 1;
    if (g > 10) return 10;
    if (g == 1 && undealt <= threshold) return 0;
    return g < 0 ? 0 : g;
}

void BJKGamePlayScene::cardGaugeRefresh() {
    int g = shoeGaugeLevel(static_cast<int>(countOf(pokerCardList_NotDeal)),
                           tableServices::config()->getRecycleCardsCountLeft());
    for (std::size_t i = static_cast<std::size_t>(g); i < countOf(cardGauge_Arr); ++i) {
        static_cast<eng::Node*>(cardGauge_Arr->objectAtIndex(i))->setVisible(false);
    }
}

// --- Result overlay.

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
