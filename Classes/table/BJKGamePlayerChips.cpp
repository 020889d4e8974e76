// The user's chips: making chips for an amount, paying an amount out of the cash with change,
// the six-stack layout of the cash, tidying, and the per-frame chip movement.
#include <algorithm>
#include <vector>

#include "BJKChip.h"
#include "BJKGamePlayScene.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "Config.h"
#include "engine/Log.h"

namespace {

BJKChip* chipAt(eng::Array* list, std::size_t i) {
    return static_cast<BJKChip*>(list->objectAtIndex(i));
}

bool isEmpty(const eng::Array* list) {
    return !list || list->count() == 0;
}

const int kDenominations[12] = {1, 5, 10, 25, 50, 100, 500, 1000, 5000, 10000, 50000, 100000};

bool isDenomination(int value) {
    return std::find(std::begin(kDenominations), std::end(kDenominations), value) !=
           std::end(kDenominations);
}

}  // namespace

int BJKGamePlayer::getMaxChipsValueType(int amount) const {
    if (amount <= 0 || !chipsValueType_List) return 0;
    for (std::size_t i = chipsValueType_List->count(); i-- > 0;) {
        int d = static_cast<eng::String*>(chipsValueType_List->objectAtIndex(i))->intValue();
        if (d <= amount) return d;
    }
    return 0;
}

int BJKGamePlayer::getBigChipsValueType(int amount) const {
    if (!chipsValueType_List) return 0;
    for (eng::Ref* r : *chipsValueType_List) {
        int d = static_cast<eng::String*>(r)->intValue();
        if (d > amount) return d;
    }
    return 0;
}

int BJKGamePlayer::getSmallChipsValueType(int amount) const {
    if (!chipsValueType_List) return 0;
    for (std::size_t i = chipsValueType_List->count(); i-- > 0;) {
        int d = static_cast<eng::String*>(chipsValueType_List->objectAtIndex(i))->intValue();
        if (d < amount) return d;
    }
    return 0;
}

eng::String* BJKGamePlayer::selectChipValueTexture(int value) const {
    if (!isDenomination(value)) return nullptr;
    return eng::String::create(tableServices::chipsName(value));
}

int BJKGamePlayer::chipValueToShowMode(int value) {
    if (isDenomination(value)) return value;
    eng::log("chips_mode error!!");
    return 1;
}

BJKChip* BJKGamePlayer::createChip(int value, const eng::Point& position) {
    BJKChip* chip = BJKChip::create(selectChipValueTexture(value), position);
    chip->setgamePlayer(this);
    chip->setchipValue(value);
    chip->setchipType(CHIP_TYPE_CASH);
    chip->setchipVessel(-1);
    chip->setreferenceChipVessel(-1);
    chip->addToSuperNode(gameplayScreen);
    return chip;
}

void BJKGamePlayer::removeChipFromTable(BJKChip* chip) {
    chip->removeFromSuperNode(gameplayScreen, true);
}

eng::Array* BJKGamePlayer::exchangeCreate(int amount, bool breakSingle) {
    eng::Array* result = eng::Array::create();
    int remainder = amount;
    bool first = true;
    while (remainder > 0) {
        int d = getMaxChipsValueType(remainder);
        if (first && breakSingle && d == remainder) {
            // A single chip is always broken; the smallest denomination has nothing below it.
            int smaller = getSmallChipsValueType(remainder);
            if (smaller > 0) d = smaller;
        }
        first = false;
        if (d <= 0) break;
        result->addObject(createChip(d, chips_UserCashList_VesselsOut));
        remainder -= d;
    }
    return result;
}

eng::Array* BJKGamePlayer::chips_ExchangeCreate(int amount) {
    return exchangeCreate(amount, false);
}

eng::Array* BJKGamePlayer::chips_ExchangeCreateSmall(int amount) {
    return exchangeCreate(amount, true);
}

eng::Array* BJKGamePlayer::addChipsByValue(int amount) {
    eng::Array* chips = exchangeCreate(amount, true);
    for (eng::Ref* r : *chips) {
        chips_UserCashList->addObject(r);
        chips_UserCashList_Stack->addObject(r);
    }
    return chips;
}

eng::Array* BJKGamePlayer::chips_Exchange(int amount) {
    if (isEmpty(chips_UserCashList) || amount <= 0) return nullptr;
    chip_User_AccountRefresh();
    if (cashAcount < amount) return nullptr;
    order_Chips_UserList();
    eng::Array* result = eng::Array::create();
    int remainder = amount;
    for (std::size_t i = chips_UserCashList->count(); i-- > 0 && remainder >= 1;) {
        BJKChip* chip = chipAt(chips_UserCashList, i);
        if (chip->getchipValue() > remainder) continue;
        remainder -= chip->getchipValue();
        result->addObject(chip);
        chips_UserCashList_Stack->removeObject(chip);
        chips_UserCashList->removeObjectAtIndex(i);
    }
    if (remainder > 0 && chips_UserCashList->count() > 0) {
        BJKChip* broken = chipAt(chips_UserCashList, 0);
        broken->retain();
        broken->setchipType(CHIP_TYPE_EXCHANGED);
        chips_UserCashList_Remove->addObject(broken);
        chips_UserCashList->removeObject(broken);
        chips_UserCashList_Stack->removeObject(broken);
        for (eng::Ref* r : *chips_ExchangeCreate(remainder)) result->addObject(r);
        Config* config = tableServices::config();
        for (eng::Ref* r : *chips_ExchangeCreate(broken->getchipValue() - remainder)) {
            auto* change = static_cast<BJKChip*>(r);
            change->placeAt(chips_UserCashList_VesselsOut +
                            eng::Point(static_cast<float>(config->getRandomNumber()),
                                       static_cast<float>(config->getRandomNumber())));
            change->setchipType(CHIP_TYPE_CASH);
            chips_UserCashList->addObject(change);
            chips_UserCashList_Stack->addObject(change);
        }
        broken->release();
    }
    chips_UserCashList_ChangeRefresh();
    return result;
}

void BJKGamePlayer::chips_Remove(int value, int number) {
    if (!chips_UserCashList_Stack) return;
    for (std::size_t i = chips_UserCashList_Stack->count(); i-- > 0 && number > 0;) {
        BJKChip* chip = chipAt(chips_UserCashList_Stack, i);
        if (chip->getchipValue() != value) continue;
        chips_UserCashList_Remove->addObject(chip);
        chips_UserCashList->removeObject(chip);
        chips_UserCashList_Stack->removeObjectAtIndex(i);
        --number;
    }
}

void BJKGamePlayer::cashDownAll() {
    if (isEmpty(chips_UserCashList)) return;
    Config* config = tableServices::config();
    for (std::size_t i = chips_UserCashList->count(); i-- > 0;) {
        BJKChip* chip = chipAt(chips_UserCashList, i);
        chip->setchipType(CHIP_TYPE_BET);
        chip->setchipVessel(-1);
        chip->setreferenceChipVessel(-1);
        chip->setposition_Target(chips_UserCashDownList_Position + config->randomChipShift(1.4f));
        chips_UserCashDownList->addObject(chip);
    }
    chips_UserCashList->removeAllObjects();
    chips_UserCashList_Stack->removeAllObjects();
    isChips_UserCashList_Change = true;
    chipsZorderRefresh(chips_UserCashDownList);
}

void BJKGamePlayer::cashDownBackAll() {
    if (isEmpty(chips_UserCashDownList)) return;
    for (std::size_t i = chips_UserCashDownList->count(); i-- > 0;) {
        BJKChip* chip = chipAt(chips_UserCashDownList, i);
        chip->setchipType(CHIP_TYPE_CASH);
        chip->setchipVessel(-1);
        chips_UserCashList->addObject(chip);
        chips_UserCashList_Stack->addObject(chip);
    }
    chips_UserCashDownList->removeAllObjects();
    isChips_UserCashList_Change = true;
    chipsZorderRefresh(chips_UserCashList_Stack);
}

void BJKGamePlayer::order_Chips_UserList() {
    if (!chips_UserCashList) return;
    std::size_t n = chips_UserCashList->count();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (chipAt(chips_UserCashList, j)->getchipValue() <
                chipAt(chips_UserCashList, i)->getchipValue()) {
                chips_UserCashList->exchangeObjectAtIndex(i, j);
            }
        }
    }
}

void BJKGamePlayer::chips_UserCashList_ChangeRefresh() {
    isChips_UserCashList_Change = false;
    if (isEmpty(chips_UserCashList)) return;
    order_Chips_UserList();
    // Denominations with a stack entry (largest first, at most one per place) and their
    // vessel, or -1 while the entry is still empty.
    const int places = kChipStackPlaces;
    std::vector<std::pair<int, int>> entries;
    auto entryOf = [&entries](int value) -> std::pair<int, int>* {
        for (auto& e : entries) {
            if (e.first == value) return &e;
        }
        return nullptr;
    };
    std::size_t n = chips_UserCashList->count();
    for (std::size_t i = n; i-- > 0 && static_cast<int>(entries.size()) < places;) {
        int value = chipAt(chips_UserCashList, i)->getchipValue();
        if (!entryOf(value)) entries.emplace_back(value, -1);
    }
    std::vector<bool> used(places, false);
    if (static_cast<int>(entries.size()) < places) {
        for (std::size_t i = n; i-- > 0;) {
            BJKChip* chip = chipAt(chips_UserCashList, i);
            int vessel = chip->getchipVessel();
            auto* entry = entryOf(chip->getchipValue());
            if (vessel < 0 || vessel >= places || used[vessel] || !entry || entry->second >= 0)
                continue;
            used[vessel] = true;
            entry->second = vessel;
        }
    }
    for (std::size_t i = n; i-- > 0;) {
        BJKChip* chip = chipAt(chips_UserCashList, i);
        chip->setchipType(CHIP_TYPE_CASH);
        auto* entry = entryOf(chip->getchipValue());
        if (!entry) {
            chip->setchipVessel(-1);
            continue;
        }
        if (entry->second < 0) {
            int free = 0;
            while (free < places && used[free]) ++free;
            if (free < places) {
                used[free] = true;
                entry->second = free;
            }
        }
        chip->setchipVessel(entry->second);
    }
    Config* config = tableServices::config();
    for (std::size_t i = n; i-- > 0;) {
        BJKChip* chip = chipAt(chips_UserCashList, i);
        int vessel = chip->getchipVessel();
        if (vessel < 0 || vessel >= places) {
            chip->setposition_Target(chips_UserCashList_VesselsOut);
        } else if (vessel != chip->getreferenceChipVessel()) {
            chip->setposition_Target(chipsVesselPosition(vessel) + config->randomChipShift());
        }
        chip->setreferenceChipVessel(vessel);
    }
}

void BJKGamePlayer::chipsValueTypeStatistics_List_Refresh() {
    chips_UserCashList_ChangeRefresh();
    if (!chipsValueTypeStatistics_List) {
        chipsValueTypeStatistics_List = eng::Array::create();
        chipsValueTypeStatistics_List->retain();
    }
    chipsValueTypeStatistics_List->removeAllObjects();
    if (isEmpty(chips_UserCashList)) return;
    for (eng::Ref* r : *chips_UserCashList) {
        int value = static_cast<BJKChip*>(r)->getchipValue();
        ChipsValueTypeStatistics* entry = getChipsValueTypeStatistics(value);
        if (entry) {
            entry->setcount(entry->getcount() + 1);
        } else {
            chipsValueTypeStatistics_List->addObject(ChipsValueTypeStatistics::create(value, 1));
        }
    }
}

ChipsValueTypeStatistics* BJKGamePlayer::getChipsValueTypeStatistics(int value) const {
    if (!chipsValueTypeStatistics_List) return nullptr;
    for (eng::Ref* r : *chipsValueTypeStatistics_List) {
        auto* entry = static_cast<ChipsValueTypeStatistics*>(r);
        if (entry->getchipsValueType() == value) return entry;
    }
    return nullptr;
}

int BJKGamePlayer::chips_GetUserCash(eng::Array* list) const {
    if (!list) return 0;
    long long sum = 0;
    for (eng::Ref* r : *list) sum += static_cast<BJKChip*>(r)->getchipValue();
    return tableServices::saturate(sum);
}

void BJKGamePlayer::chip_UserCash_AccountRefresh() {
    cashAcount = chips_GetUserCash(chips_UserCashList);
}

void BJKGamePlayer::chip_UserCashDown_AccountRefresh() {
    cashDownAcount = chips_GetUserCash(chips_UserCashDownList);
    cashDownExtendAcount = chips_GetUserCash(chips_UserCashDownList_Extend);
    cashDownInsuranceAcount = chips_GetUserCash(chips_UserCashDownList_Insurance);
}

void BJKGamePlayer::chip_User_AccountRefresh() {
    chip_UserCash_AccountRefresh();
    chip_UserCashDown_AccountRefresh();
}

bool BJKGamePlayer::isChipsListSteady(eng::Array* list) const {
    if (!list) return true;
    for (eng::Ref* r : *list) {
        auto* chip = static_cast<BJKChip*>(r);
        if (chip->getposition_Now() != chip->getposition_Target()) return false;
    }
    return true;
}

void BJKGamePlayer::chipsSteadyRefresh() {
    isChipsSteady = isChipsListSteady(chips_UserCashList_Stack) &&
                    isChipsListSteady(chips_UserCashDownList) &&
                    isChipsListSteady(chips_UserCashDownList_Extend) &&
                    isChipsListSteady(chips_UserCashDownList_Insurance);
}

bool BJKGamePlayer::isChipsRemoveLoseSteady() const {
    return isChipsListSteady(chips_UserCashList_Remove) && isChipsListSteady(chips_UserCashLost);
}

bool BJKGamePlayer::chipsTooMany_Optimize() {
    chipsValueTypeStatistics_List_Refresh();
    std::vector<std::pair<int, int>> counts;
    for (eng::Ref* r : *chipsValueTypeStatistics_List) {
        auto* entry = static_cast<ChipsValueTypeStatistics*>(r);
        counts.emplace_back(entry->getchipsValueType(), entry->getcount());
    }
    std::sort(counts.begin(), counts.end());
    bool changed = false;
    for (const auto& [value, count] : counts) {
        if (count < 5) continue;
        long long traded = static_cast<long long>(value) * (count - 4);
        int bigger = getBigChipsValueType(value);
        if (bigger <= 0 || traded < bigger) continue;
        chips_Remove(value, count - 4);
        for (eng::Ref* r : *chips_ExchangeCreate(tableServices::saturate(traded))) {
            chips_UserCashList->addObject(r);
            chips_UserCashList_Stack->addObject(r);
        }
        chipsZorderRefresh(chips_UserCashList_Stack);
        changed = true;
    }
    chips_UserCashList_ChangeRefresh();
    return changed;
}

bool BJKGamePlayer::chipsTypeTooFew_Optimize() {
    chipsValueTypeStatistics_List_Refresh();
    std::vector<int> held;
    for (eng::Ref* r : *chipsValueTypeStatistics_List) {
        held.push_back(static_cast<ChipsValueTypeStatistics*>(r)->getchipsValueType());
    }
    std::sort(held.rbegin(), held.rend());
    for (int value : held) {
        int smaller = getSmallChipsValueType(value);
        if (smaller < 1) break;
        if (getChipsValueTypeStatistics(smaller)) continue;
        chips_Remove(value, 1);
        for (eng::Ref* r : *chips_ExchangeCreateSmall(value)) {
            chips_UserCashList->addObject(r);
            chips_UserCashList_Stack->addObject(r);
        }
        chips_UserCashList_ChangeRefresh();
        return true;
    }
    chips_UserCashList_ChangeRefresh();
    return false;
}

void BJKGamePlayer::chips_Optimize() {
    isChips_UserCashList_NeedOptimize = false;
    for (int pass = 0; pass < 3; ++pass) {
        if (!chipsTooMany_Optimize()) break;
    }
    for (int pass = 0; pass < 4; ++pass) {
        if (!chipsTypeTooFew_Optimize()) break;
    }
}

void BJKGamePlayer::chipsZorderRefresh(eng::Array* list) {
    if (!list) return;
    int i = 0;
    for (eng::Ref* r : *list) {
        auto* chip = static_cast<BJKChip*>(r);
        eng::Node* sprite = chip->getchipSprite();
        if (chip->getposition_Now() == chip->getposition_Target()) {
            if (sprite && sprite->getParent()) sprite->getParent()->reorderChild(sprite, i);
        } else {
            chip->setsteadyZorder(i);
        }
        ++i;
    }
}

void BJKGamePlayer::updateExitingChips(eng::Array* list, const eng::Point& exit, float dt) {
    if (!list) return;
    for (eng::Ref* r : *list) {
        auto* chip = static_cast<BJKChip*>(r);
        chip->setposition_Target(exit);
        chip->update(dt);
        if (chip->getposition_Now() == exit) chip->setisRemove(true);
    }
    for (std::size_t i = list->count(); i-- > 0;) {
        BJKChip* chip = chipAt(list, i);
        if (!chip->getisRemove()) continue;
        removeChipFromTable(chip);
        list->removeObjectAtIndex(i);
    }
}

void BJKGamePlayer::chipUpdate(float dt) {
    if (isChips_UserCashList_Change) {
        chips_UserCashList_ChangeRefresh();
        chip_User_AccountRefresh();
    }
    if (isChips_UserCashList_NeedOptimize && isSteady()) chips_Optimize();
    for (eng::Array* list : {chips_UserCashList_Stack, chips_UserCashDownList,
                             chips_UserCashDownList_Extend, chips_UserCashDownList_Insurance}) {
        if (!list) continue;
        for (eng::Ref* r : *list) static_cast<BJKChip*>(r)->update(dt);
    }
    updateExitingChips(chips_UserCashList_Remove, chips_UserCashList_VesselsOut, dt);
    updateExitingChips(chips_UserCashLost, chips_UserCashLost_Position, dt);
    chipsSteadyRefresh();
}

void BJKGamePlayer::chipDraw(float dt) {
    for (eng::Array* list :
         {chips_UserCashDownList, chips_UserCashList_Stack, chips_UserCashDownList_Extend,
          chips_UserCashDownList_Insurance, chips_UserCashList_Remove, chips_UserCashLost}) {
        if (!list) continue;
        for (eng::Ref* r : *list) static_cast<BJKChip*>(r)->draw(dt);
    }
}
