// The seat's cues: the action buttons, the prompts and the numbers on the table. The seat
// builds twelve of them once, decides every frame from its cue flags which are wanted, and
// draws them in a fixed order.
#include <algorithm>
#include <string>

#include "BJKClue.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameStatistics.h"
#include "ResourceManager.h"
#include "TableTuning.h"

namespace {

std::string clueFrame(const std::string& key) {
    eng::String* name = ResourceManager::defaultResourceManager()->getClueName(key);
    return name ? name->getString() : std::string();
}

BJKClue* pictureClue(const std::string& key, CLUE_ANIMATION_TYPE animation,
                     const eng::Point& position) {
    return BJKClue::create(clueFrame(key), animation, false, position, 0, 0);
}

BJKClue* numberClue(const eng::Point& position) {
    return BJKClue::create(CLUE_FONT_BRUSHSCI28, CLUE_ANIMATION_FADE, false, "", position, 0, 0,
                           22);
}

// Shown when `wanted`, else faded out; then one animation step.
void showOrFade(BJKClue* clue, bool wanted, float dt) {
    if (!clue) return;
    if (wanted) {
        clue->show();
    } else {
        clue->fadeOut();
    }
    clue->update(dt);
}

// Shown when `wanted`, else gone at once; then one animation step.
void showOrSwitchOff(BJKClue* clue, bool wanted, float dt) {
    if (!clue) return;
    if (wanted) {
        clue->show();
    } else {
        clue->switchOff();
    }
    clue->update(dt);
}

// A number cue: shows `value` when `wanted`, else fades out.
void showTextOrFade(BJKClue* clue, bool wanted, const std::string& text, float dt) {
    if (!clue) return;
    if (wanted) clue->changeText(text);
    showOrFade(clue, wanted, dt);
}

void showNumberOrFade(BJKClue* clue, bool wanted, int value, float dt) {
    showTextOrFade(clue, wanted, std::to_string(value), dt);
}

// Keeps a node drawn above every other child of its parent.
void raiseAboveSiblings(eng::Node* node) {
    eng::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) return;
    bool found = false;
    int highest = 0;
    for (eng::Node* sibling : parent->getChildren()) {
        if (sibling == node) continue;
        if (!found || sibling->getZOrder() > highest) highest = sibling->getZOrder();
        found = true;
    }
    int z = found ? highest + 3 : node->getZOrder();
    if (node->getZOrder() != z) parent->reorderChild(node, z);
}

}  // namespace

void BJKGamePlayer::clueIntial() {
    deal_Position = tableServices::itemPosition("gameplay_deal_word");
    hit_Position = tableServices::itemPosition("gameplay_hit_word");
    stand_Position = deal_Position;
    double_Position = tableServices::itemPosition("gameplay_double_word");
    split_Position = tableServices::itemPosition("gameplay_splite_word");
    insurance_Position = tableServices::itemPosition("gameplay_insurance_word");
    value_Position = tableServices::itemPosition(gamePlayerType == GAME_PLAYER_DEALER
                                                     ? "gameplay_dealer_card_number"
                                                     : "gameplay_user_card_number");

    eng::Point minBetHint = tableServices::itemPosition("gamepage_minbet_hint_word");
    setclue_PlaceYourBets(pictureClue("gamepage_word_tap_normal", CLUE_ANIMATION_FADE_DELAYED,
                                      tableServices::itemPosition("gamepage_word_tap_normal")));
    setclue_Deal(pictureClue("gamepage_btn_deal_normal", CLUE_ANIMATION_FADE, deal_Position));
    // DEAL is touched where its button is drawn: the picture's size, turned as it is drawn.
    const eng::Size dealSize =
        clue_Deal->node() ? clue_Deal->node()->getContentSize() : eng::Size();
    deal_Rotation = clue_Deal->getm_rotation() * tableTuning::kRadiansPerDegree;
    deal_Width = static_cast<int>(dealSize.width);
    deal_Height = static_cast<int>(dealSize.height);
    rebet_Position = tableServices::itemPosition("gameplay_rebet_word");
    rebetClue_ = pictureClue("gamepage_btn_rebet_normal", CLUE_ANIMATION_FADE, rebet_Position);
    setclue_Hit(pictureClue("gamepage_btn_hit_normal", CLUE_ANIMATION_FLASH_DELAYED, hit_Position));
    setclue_Stand(
        pictureClue("gamepage_btn_stand_normal", CLUE_ANIMATION_FLASH_DELAYED, stand_Position));
    setclue_Double(
        pictureClue("gamepage_btn_double_normal", CLUE_ANIMATION_FLASH_DELAYED, double_Position));
    setclue_Split(pictureClue("gamepage_btn_split_normal", CLUE_ANIMATION_FADE, split_Position));
    setclue_Insurance(
        pictureClue("gamepage_btn_insurance_normal", CLUE_ANIMATION_FADE, insurance_Position));
    decline_Position = tableServices::itemPosition("gameplay_noinsurance_word");
    declineClue_ =
        pictureClue("gamepage_btn_noinsurance_normal", CLUE_ANIMATION_FADE, decline_Position);
    setclue_BetChipValue(numberClue(tableServices::itemPosition("gameplay_bet_chip_number")));
    setclue_CardNumberValue(numberClue(value_Position));
    setclue_InsuranceChipValue(
        numberClue(tableServices::itemPosition("gameplay_insurance_chip_number")));
    setclue_ShowMinBets_Sprite(
        pictureClue("gamepage_btn_min_normal", CLUE_ANIMATION_FLASH, minBetHint));
    setclue_ShowMinBets_Number(
        BJKClue::create(CLUE_FONT_BRUSHSCI28, CLUE_ANIMATION_FLASH, false, "",
                        tableServices::itemPosition("gamepage_minbet_hint_number"), 0, 0, 22));

    if (!gameplayScreen) return;
    // The tap-to-bet prompt keeps the default drawing order; the rest lie above the cards.
    clue_PlaceYourBets->addToSuperNode(gameplayScreen);
    for (BJKClue* clue :
         {clue_Deal, rebetClue_.get(), clue_Hit, clue_Stand, clue_Double, clue_Split,
          clue_Insurance, declineClue_.get(), clue_BetChipValue, clue_CardNumberValue,
          clue_InsuranceChipValue, clue_ShowMinBets_Sprite, clue_ShowMinBets_Number}) {
        clue->addToSuperNode(gameplayScreen, 100);
    }
}

void BJKGamePlayer::clueRelease() {
    setclue_PlaceYourBets(nullptr);
    setclue_Deal(nullptr);
    rebetClue_ = nullptr;
    declineClue_ = nullptr;
    setclue_Hit(nullptr);
    setclue_Stand(nullptr);
    setclue_Double(nullptr);
    setclue_Split(nullptr);
    setclue_Insurance(nullptr);
    setclue_CardNumberValue(nullptr);
    setclue_InsuranceChipValue(nullptr);
    setclue_BetChipValue(nullptr);
    setclue_ShowMinBets_Sprite(nullptr);
    setclue_ShowMinBets_Number(nullptr);
}

void BJKGamePlayer::intialUserClue() {
    isPlaceYourBetClue = isDealClueShow = isHitClueShow = isStandClueShow = false;
    isDoubleClueShow = isSplitClueShow = isInsuranceClueShow = isShowMinBetsClueShow = false;
    showMinBetsClue_Time = 0;
    for (BJKClue* clue :
         {clue_PlaceYourBets, clue_Deal, clue_Hit, clue_Stand, clue_Double, clue_Split,
          clue_Insurance, declineClue_.get(), clue_CardNumberValue, clue_InsuranceChipValue,
          clue_BetChipValue, clue_ShowMinBets_Sprite, clue_ShowMinBets_Number}) {
        if (clue) clue->intialClue();
    }
}

void BJKGamePlayer::intialUserClueBasic() {
    isPlaceYourBetClue = isDealClueShow = isHitClueShow = isStandClueShow = false;
    isDoubleClueShow = false;
    for (BJKClue* clue : {clue_PlaceYourBets, clue_Deal, clue_Hit, clue_Stand, clue_Double}) {
        if (clue) clue->intialClue();
    }
}

void BJKGamePlayer::clueUpdate(float dt) {
    if (gamePlayerType == GAME_PLAYER_USER) userClueUpdate(dt);
    if (gamePlayerType == GAME_PLAYER_DEALER) dealerClueUpdate(dt);
}

void BJKGamePlayer::userClueUpdate(float dt) {
    Config* config = tableServices::config();
    showOrFade(clue_PlaceYourBets, isPlaceYourBetClue, dt);
    showOrFade(clue_Deal, isDealClueShow, dt);
    showOrFade(rebetClue_.get(), isRebetOffered(), dt);
    showOrSwitchOff(clue_Hit, isHitClueShow, dt);
    showOrSwitchOff(clue_Stand, isStandClueShow, dt);
    showOrSwitchOff(clue_Double, isDoubleClueShow, dt);
    // Cards dealt later lie above the buttons; in normal play Double stays on top of them.
    if (clue_Double && isDoubleClueShow && config->getCurPlayMode() == GAME_MODE_NORMAL) {
        raiseAboveSiblings(clue_Double->node());
    }
    showOrFade(clue_Split, isSplitClueShow, dt);
    // The offer is named by what it is for the hand: even money against a blackjack.
    if (clue_Insurance && isInsuranceClueShow) {
        clue_Insurance->changePicture(clueFrame(isEvenMoneyOffer()
                                                    ? "gamepage_btn_evenmoney_normal"
                                                    : "gamepage_btn_insurance_normal"));
    }
    showOrFade(clue_Insurance, isInsuranceClueShow, dt);
    showOrFade(declineClue_.get(), isInsuranceClueShow, dt);

    bool onMain = currentCardList != GAME_CARD_LIST_EXTEND;
    showTextOrFade(clue_CardNumberValue, isCardValueClueShow,
                   handTotalText(onMain ? pokerCardList_Deal : pokerCardList_Deal_Extend,
                                 onMain ? currentCardsValue : currentCardsValue_Extend),
                   dt);
    showNumberOrFade(clue_InsuranceChipValue, cashDownInsuranceAcount >= 1, cashDownInsuranceAcount,
                     dt);
    int bet = onMain ? cashDownAcount : cashDownExtendAcount;
    showNumberOrFade(clue_BetChipValue, bet > 0, bet, dt);

    GameStatistics* statistics = gameplayScreen ? gameplayScreen->getgameStatistics() : nullptr;
    int desk = statistics ? statistics->getCurSelectedDesk() : 0;
    int minBet = config->getTableMinimumBet(desk);
    BJKClue::minBetsNoticeUpdate(clue_ShowMinBets_Sprite, clue_ShowMinBets_Number,
                                 isShowMinBetsClueShow, showMinBetsClue_Time, minBet, dt);
}

int BJKGamePlayer::landedHardTotal(eng::Array* hand, bool* aceLanded) {
    int hard = 0;
    if (aceLanded) *aceLanded = false;
    if (!hand) return hard;
    for (eng::Ref* r : *hand) {
        auto* card = static_cast<BJKPokerCard*>(r);
        if (card->getposition_Now() != card->getposition_Target()) continue;
        int value = card->getcardValue();
        if (value == 1 && aceLanded) *aceLanded = true;
        hard += value > 10 ? 10 : value;
    }
    return hard;
}

std::string BJKGamePlayer::handTotalText(eng::Array* hand, int total) {
    // A bust hand counts every ace as 1. The ace counts 11 when the total is ten more than
    // the landed cards' count with aces as 1; both totals are shown then, below 21, as
    // players read a soft hand.
    if (!hand) return std::to_string(total);
    const int hard = landedHardTotal(hand);
    if (total < 0) return "BUST " + std::to_string(hard);
    bool hasAce = false;
    for (eng::Ref* r : *hand) {
        auto* card = static_cast<BJKPokerCard*>(r);
        hasAce = hasAce || (card->getcardValue() == 1 &&
                            card->getposition_Now() == card->getposition_Target());
    }
    if (hasAce && total > 0 && total < 21 && total == hard + 10)
        return std::to_string(hard) + "/" + std::to_string(total);
    return std::to_string(total);
}

std::string BJKGamePlayer::dealerTotalText(eng::Array* hand, int total) {
    // The dealer stands on every 17, soft ones too: its hand has one total.
    if (total < 0) return "BUST " + std::to_string(landedHardTotal(hand));
    return std::to_string(total);
}

eng::Point BJKGamePlayer::dealerTotalPosition() const {
    // A bust's words are wider than the gap between the shoe and the cards: they stand to
    // the right of the hand.
    if (currentCardsValue >= 0 || !clue_CardNumberValue || !pokerCardList_Deal)
        return value_Position;
    float right = 0;
    for (eng::Ref* r : *pokerCardList_Deal)
        right = std::max(right, static_cast<BJKPokerCard*>(r)->getposition_Target().x);
    const float gap = 12;
    return eng::Point(right + tableServices::config()->getCardWidth() / 2 + gap +
                          clue_CardNumberValue->node()->getContentSize().width / 2,
                      value_Position.y);
}

void BJKGamePlayer::dealerClueUpdate(float dt) {
    BJKGamePlayScene* scene = gameplayScreen;
    if (scene && scene->getisNewHand()) {
        isCardValueClueShow = pokerCardList_Deal && pokerCardList_Deal->count() >= 2 &&
                              currentCardsValue != 0 && scene->isUserAllStand() &&
                              isPokerCardListShowSteady_2Cards(pokerCardList_Deal);
        if (clue_CardNumberValue) {
            if (isCardValueClueShow) {
                clue_CardNumberValue->changeText(
                    dealerTotalText(pokerCardList_Deal, currentCardsValue));
                clue_CardNumberValue->setposition_Now(dealerTotalPosition());
                clue_CardNumberValue->show();
            } else {
                clue_CardNumberValue->fadeOut();
            }
        }
    }
    if (clue_CardNumberValue) clue_CardNumberValue->update(dt);
}

void BJKGamePlayer::clueDraw(float dt) {
    if (gamePlayerType == GAME_PLAYER_DEALER) {
        if (clue_CardNumberValue) clue_CardNumberValue->draw(dt);
        return;
    }
    for (BJKClue* clue :
         {clue_PlaceYourBets, clue_Deal, rebetClue_.get(), clue_Hit, clue_Stand, clue_Double,
          clue_Split, clue_Insurance, declineClue_.get(), clue_BetChipValue, clue_CardNumberValue,
          clue_InsuranceChipValue, clue_ShowMinBets_Sprite, clue_ShowMinBets_Number}) {
        if (clue) clue->draw(dt);
    }
}
