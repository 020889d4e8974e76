#pragma once
// The table: the two seats, the 312 cards of the six-deck shoe, every chip on the table, and
// the round controller that moves a hand forward once per frame. The phase of a hand is the
// combination of the scene's flags and the seats' flags; every step waits until the cards
// and chips involved have come to rest.
//
// Where the table's code is:
//   BJKGamePlayScene.cpp              set-up, the frame, touches, the hint word, the end of a
//                                     training run
//   BJKGamePlaySceneShoe.cpp          the cards and the shoe: building, shuffling, dealing,
//                                     gathering the hands, the shoe gauge
//   BJKGamePlaySceneRound.cpp         the round controller: the hand's steps, the dealer's turn,
//                                     the hand's end and the time between hands
//   BJKGamePlaySceneSettlement.cpp    settling hands and insurance, paying and taking chips
//   BJKGamePlaySceneChips.cpp         the hourly bonus, bought chips, going broke
//   BJKGamePlaySceneOverlays.cpp      the result overlay, win shine, reshuffle, casino and bonus
//                                     pop-ups
//   BJKGamePlaySceneAchievements.cpp  achievements earned at the table
//   BJKGamePlaySceneImage.cpp         the table's picture, buttons, back key, first-play help,
//                                     listeners, adverts and host requests
//   BJKGamePlaySceneRestore.cpp       the restore point: saving and restoring a hand
//   BJKGamePlaySceneServices.cpp      the way out of the table (TableServices) and its helpers
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BJKGamePlayer.h"
#include "BJKTrainingHintLayer.h"
#include "GameAchievement.h"
#include "GameEnums.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"
#include "InputState.h"
#include "engine/Button.h"
#include "engine/Containers.h"
#include "engine/Node.h"
#include "engine/Property.h"
#include "engine/Touch.h"

namespace eng {
class Scene;
class TouchListener;
class Layer;
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
class LabelBMFont;
class LabelTTF;
}  // namespace eng
class BJKPokerCard;
class Sound;

enum TRAINING_END_INDEX { TRAINING_END_WON = 0, TRAINING_END_LOST = 1 };

class BJKGamePlayScene : public eng::Node, public BJKTrainingHintLayerDelegate {
public:
    static eng::Scene* scene();
    // The table among the running scene's direct children, or null.
    static BJKGamePlayScene* runningTable();
    // The atlases the table and its overlays show, in normal play at casino `desk` (1 to 7,
    // another number as 1) or in training; init loads them.
    static std::vector<std::string> atlasFiles(bool normalPlay, int desk);
    ENG_CREATE_FUNC(BJKGamePlayScene)
    bool init() override;
    ~BJKGamePlayScene() override;

    ENG_PROPERTY_RETAIN(BJKGamePlayer*, gamePlayer_Dealer)
    ENG_PROPERTY_RETAIN(BJKGamePlayer*, gamePlayer_User)
    ENG_PROPERTY_RETAIN(GameStatistics*, gameStatistics)
    ENG_PROPERTY_RETAIN(GameResult*, gameResult)
    ENG_PROPERTY_RETAIN(eng::Array*, result_History)
    ENG_PROPERTY_RETAIN(GameResultHistory*, result_HistoryThisHand)
    ENG_PROPERTY(bool, isIntialNewHand)
    ENG_PROPERTY(bool, isNewHand)
    ENG_PROPERTY(bool, isIntialCard)
    ENG_PROPERTY(int, dealerGetCardDelay)
    ENG_PROPERTY(bool, isCanAllIn)
    ENG_PROPERTY(bool, isRestSaved)
    ENG_PROPERTY(bool, isTableHalted)
    ENG_PROPERTY(bool, isEndShown)
    ENG_PROPERTY(bool, isShowLayer)
    ENG_PROPERTY(bool, isUnLockShow)
    ENG_PROPERTY(bool, isAchievementLayerPop)
    ENG_PROPERTY(bool, isRecycleCardsAnimationRunning)
    ENG_PROPERTY(bool, isHelpShown)
    ENG_PROPERTY(bool, isResultLayerShown)
    ENG_PROPERTY(bool, isResultLayerAllowed)
    ENG_PROPERTY(int, resultLayerDelay)
    ENG_PROPERTY(int, resultLayerShowNum)
    ENG_PROPERTY_RETAIN(eng::Array*, chipsValueType_List)
    ENG_PROPERTY_RETAIN(InputState*, inputState)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_NotDeal)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Recycle)
    ENG_PROPERTY_RETAIN(eng::Array*, pokerCardList_Creat)
    ENG_PROPERTY_REF(eng::Point, pokerCardNotDeal_Position)
    // The ten card-edge sprites of the shoe gauge (built with the table's pictures).
    ENG_PROPERTY_RETAIN(eng::Array*, cardGauge_Arr)

public:
    void initBlackJack();
    // The table's fixed picture: felt, money box, shoe, buttons. It first loads every font
    // the overlays and cues can show and has the renderer take in every picture loaded (the
    // atlases init loaded among them), so that no overlay loads them in the frame it opens.
    virtual void initWithImage();
    void preloadOverlayPictures();
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void gameProcessControl(float dt);

    bool isUserAllDeal() const;
    bool isUserAllStand() const;
    bool isUserInsurance() const;
    bool isUserAllDone() const;
    bool isUserAllAllDone() const;

    // Touches, in design coordinates; the record goes to the user's seat at once and again at
    // the start of the next frame.
    bool touchBegan(const eng::Point& location);
    void touchMoved(const eng::Point& location);
    void touchEnded(const eng::Point& location);
    void handleInput(InputState* input);

    // Cards and shoe.
    void intialCard();
    void recycleCards(BJKGamePlayer* seat);
    void recycleAllTheCards();
    bool isCardsNotDealSteady() const;
    bool isCardsRecycleSteady() const;
    bool isCardsNotDealRecycleSteady() const;
    static bool isCardList_Deal_InSteady(eng::Array* list);
    // The next card of the shoe, taken out of it. An empty shoe is refilled from the discard
    // pile first; null only when no card is left anywhere.
    BJKPokerCard* takeCardFromShoe();
    // Deals the next card to a hand of a seat, face up or down, aimed at its layout slot:
    // the one way a card leaves the shoe for a hand (the deal, the dealer's draws, a hit or a
    // double). False when no card is left anywhere.
    bool dealCardTo(BJKGamePlayer* seat, eng::Array* hand, bool faceUp);
    // Cards of the shoe gauge to show (0 to 10) for n undealt cards and threshold t.
    static int shoeGaugeLevel(int undealt, int threshold);
    void cardGaugeRefresh();

    // Dealer play and settlement.
    void dealerGetCard(float dt);
    void resultEnd(BJKGamePlayer* seat);
    void resultEnd_Bust(BJKGamePlayer* seat);
    void userCashWin(BJKGamePlayer* seat);
    void userCashDownLose(BJKGamePlayer* seat);
    void userCashDownBack(BJKGamePlayer* seat);
    void userCashInsuranceDownBack(BJKGamePlayer* seat);
    void userCashBonus(BJKGamePlayer* seat, int amount);
    eng::String* selectChipValueTexture(int value) const;
    void settleInsurance();

    // Result overlay.
    void drawResult(float dt);
    // A training run is won once the chips reach this count.
    static constexpr int kTrainingGoalChips = 20;
    // Frames from a settled hand, both seats at rest, to its result overlay: the configured
    // delay and a second more, so that the dealer's final cards are seen before the panel
    // covers them.
    static int resultLayerFrames();
    virtual void addGameResultLayer();
    // The result overlay's words for a bust of the shown hand ("BUST 24") or of the dealer
    // ("DEALER BUSTS 26"); empty when nobody busted.
    std::string bustWords(bool mainHand) const;
    void existPress(eng::Ref* sender);

    // Training.
    void trainingMode();
    // The strategy word for the user's current hand against the dealer's up-card: "Hit",
    // "Stand", "Double", "Split", or "" when the cards are not there yet. It names only what
    // the table offers: "Split" and "Double" give way to the play by the total.
    eng::String* getHintWord() const;

    virtual void saveRestorePoint();
    virtual bool loadRestorePoint();
    // The hand in progress as the stored text, and the table rebuilt from one with the new
    // sprites added to `node`. A text that cannot be read whole leaves the table untouched
    // and returns false.
    eng::String* saveGameState();
    bool loadGameState(const std::string& text, eng::Node* node);
    virtual void shuffleCardAnimateLayer();
    virtual void showBrokeLayer();
    virtual void showTrainingCloseLayer(TRAINING_END_INDEX index);
    virtual void detectShowedAchievement();
    virtual void showAchievementAndSounds();
    // Chips from outside play, credited when the table opens in normal play: the hourly
    // bonus (with its "+ n" float) and the bought chips waiting for the table.
    virtual void awardChips();
    virtual void buyChips();
    // The bonus for `elapsed` seconds of the bonus clock: whole hours at `chipsPerHour`, at
    // most 500, and only up to a total of 1000 with the cash and the bet; 0 under an hour.
    static int hourlyBonusGrant(int64_t elapsed, int held, double chipsPerHour);
    void showBonusAnimation(int grant);
    // A purchase reported while the table runs (isChipsUpdated): in normal play the bought
    // chips fly onto the stacks at once, the hand in progress goes on, and the table takes
    // its restore point.
    void creditPurchase();
    // The bought chips waiting for the table (ChipsBuyNow) onto the stacks, with the
    // cash-win sound; the number put there.
    int putBoughtChipsOnStacks();
    virtual void showCashLabels();
    // The day rollover of the statistics record (its table-entry form when the table opens).
    void dayRollover(bool tableEntry);

    bool isNormalPlay() const;
    // The hand just dealt waits for its save to become durable (a slow disk); a host that
    // runs frames faster than real time waits for the saves then.
    bool isWaitingForSave() const { return dealSave_.has_value(); }

protected:
    BJKGamePlayScene() = default;

    // The value of all the user's chips: cash and bets.
    int userChipsTotal() const;
    // Returns a bet's chips (stake and winnings) to the user's stack.
    void returnBet(BJKGamePlayer* seat, eng::Array* bet);
    void recycleHand(eng::Array* hand);
    // Hides a card that has come to rest in the shoe or the discard pile.
    static void restOffTable(BJKPokerCard* card);

    // The end-of-hand recording on the table's statistics record.
    void recordHandEnd();

private:
    // Moves the cards of pokerCardList_Creat into the shoe in random order, each face down
    // at the shoe's place.
    void shuffleIntoShoe();
    void playHandSteps();
    void playMainHand();
    void playSplitHand();
    void dealerTurn();
    void settleHands();
    void endHand();
    void betweenHands();
    void saveWhenCleared();
    void saveWhenHandMoved();
    // What of the hand in progress a save must follow: the cards of the user's two hands
    // first, then the user's decisions, the dealer's stand and the results (a fixed array:
    // compared every frame of a hand).
    using HandProgress = std::array<int, 16>;
    HandProgress handProgress() const;
    void addHistory(BlackJackGameResult result, int amount);
    void haltTable(bool trainingGoal);
    bool seatsSteady() const;
    bool takeableCards() const;
    bool userHasUnsplitTwoCard21() const;
    GameResult* newResultDatedToday() const;
    void recordResultFields(BJKGamePlayer* seat, bool extend);

    eng::TouchListener* touchListener_ = nullptr;
    // The training run's chips and goal, on the training table only.
    eng::LabelTTF* trainingGoalLabel_ = nullptr;
    // The insurance offer's timer runs while the user's seat has an offer open (its
    // isScheduled): started in the frame the seat opens the offer, stopped in the frame its
    // answer closes it; when it runs out it declines the offer for the user.
    static constexpr const char* kInsuranceTimer = "userCheckInsuranced";
    void insuranceTimerRefresh();
    // The seconds left of an insurance offer, under the INSURANCE button while it is open.
    eng::LabelTTF* insuranceCountdown_ = nullptr;
    // What even money pays, under the offer's button while it is open against a blackjack.
    eng::LabelTTF* evenMoneyCaption_ = nullptr;
    void insuranceCountdownRefresh();
    // handProgress() when the hand in progress was last saved; none before its first save.
    std::optional<HandProgress> savedHandProgress_;
    int framesSinceHandSave_ = 0;
    // The mark of the save that dealt the hand, until it is durable: nothing on the table
    // moves while it is not.
    std::optional<uint64_t> dealSave_;

    // --- The table's picture, input, buttons and overlays.
public:
    // Nodes of the table's tree; each field is cleared when its node leaves the table.
    ENG_PROPERTY(eng::Menu*, gameMenu)
    ENG_PROPERTY(eng::MenuItem*, backItem)
    ENG_PROPERTY(eng::MenuItem*, hintItem)
    ENG_PROPERTY(eng::LabelBMFont*, cashLabel)
    ENG_PROPERTY(eng::Sprite*, shoeSprite)
    ENG_PROPERTY(eng::LabelBMFont*, shoeCountLabel)
    ENG_PROPERTY(eng::Sprite*, helpSprite)
    ENG_PROPERTY(eng::Layer*, resultLayer)
    ENG_PROPERTY(eng::MenuItemSprite*, musicItem)
    ENG_PROPERTY(eng::Layer*, winShineLayer)
    ENG_PROPERTY(eng::Layer*, shuffleLayer)
    ENG_PROPERTY(eng::Sprite*, shuffleStaticCard)
    ENG_PROPERTY(eng::Sprite*, shuffleMovingCard)
    ENG_PROPERTY(eng::Node*, unLockLayer)
    ENG_PROPERTY(eng::Node*, bonusAnimation)
    // "Leave training? This run ends." with LEAVE and STAY, over a training hand in play.
    ENG_PROPERTY(eng::Layer*, leaveTrainingLayer)

public:
    // Buttons.
    void backPress(eng::Ref* sender);
    void goToStore(eng::Ref* sender);
    void musicPress(eng::Ref* sender);
    void buttonTouchEventListener(eng::Ref* sender, eng::Button::TouchEventType type);
    // The question before a training run is left in the middle of a hand: LEAVE goes home,
    // STAY (or the back key) closes it.
    void showLeaveTrainingLayer();
    void removeLeaveTrainingLayer();
    // The training hint button; the pop-up it opens belongs to training.
    virtual void hintPress(eng::Ref* sender);
    void keyBackClicked();

    // Whether one of the table's own controls or fixtures is drawn where the point lies: the
    // back button, the money box, the hint button, the promotion buttons and the shoe.
    bool isOnTableControl(const eng::Point& point) const;
    // The banner slot as the table opens (the application only records it).
    void openBannerSlot();
    void setMenuEnable(bool enable);
    void trainingHintEnableMenu(bool enable) override;
    void BJKBrokeEnableMenu(bool enable);

    void addHelpLayer();
    void removeHelpLayer();
    void openInterAd_Callback(eng::Ref* sender);
    void closeInterAd_Callback(eng::Ref* sender);
    // The back key and the advertisement notifications, while the table is on screen.
    void startPresentationListeners();
    void stopPresentationListeners();

    // Overlays.
    void showWinShineLayer(WIN_SHINE_INDEX index);
    void removeWinShinelayer();
    void moveCardStatic();
    void moveShuffleCard();
    void rotateCard();
    void removeShuffleCardlayer();
    void shuffleCardsSoundDelay(float dt);
    // A touch on the reshuffle: it ends the overlay once the overlay has shown for a second,
    // at once or when that second is over (the shoe is refilled already).
    void askToSkipShuffle();
    static constexpr float kShuffleShownBeforeSkip = 1.0f;
    void removeUnLocklayer();
    void removeBonusAnimation();
    // The resource key of a result code's badge, big or small ("" for no badge).
    static std::string gatHandIconKey(int code, bool small);
    // Today's total as the result overlay shows it: clamped to -999999..999999.
    static int clampTodayTotal(long long total);
    // The system-font size of today's total by its number of digits.
    static float todayTotalFontSize(int absoluteTotal);

    // What the pictures and overlays ask of the application object and the host: the day's
    // advertisement budget, the last advert's time, the chip shop and store pages.
    virtual int getAdsNumInPlayScene() const;
    virtual void setAdsNumInPlayScene(int budget);
    virtual int64_t getlastInterAdTime() const;
    virtual void setlastInterAdTime(int64_t seconds);
    virtual void showInterAD();
    virtual void showedAdmobToday();
    virtual void resumeDeviceSound();
    virtual void openChipShop();
    virtual void openURL(const std::string& url);

private:
    void showInterstitialNow(int64_t now);
    void skipShuffle();
    bool shuffleSkippable_ = false;
    bool shuffleSkipAsked_ = false;
    void refreshMusicLook();
    // A sprite of the frame behind a resource key; an empty sprite when there is none.
    static eng::Sprite* spriteByKey(const std::string& key);
    // The sound front end (the application's when there is one).
    static Sound* tableSound();
    static bool soundOn();
    static void playClickSound();
    eng::RefPtr<eng::KeyListener> keyListener_;
    // The shoe's notch and the promotion buttons, children of the table.
    std::vector<eng::Node*> fixtures_;

    // --- Achievements: detection and announcement.
public:
    // The detection record: what has been reached and not yet announced, rebuilt every frame.
    ENG_PROPERTY_RETAIN(GameAchievement*, gameAchievement)
    // Something reached is waiting to be announced.
    bool isShowedAchievement() const;
    // The casino-unlocked popup for casino 2 to 7.
    virtual void showUnLockLayer(int casino);
    // --- End of achievements.
};
