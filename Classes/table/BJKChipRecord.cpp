// The chip's record in the saved hand: seven "_"-separated fields.
#include "BJKChip.h"
#include "BJKGamePlaySceneServices.h"
#include "BJKGamePlayer.h"
#include "Config.h"
#include "GameState.h"
#include "TextUtils.h"

namespace {
constexpr int kFirstType = 1;
constexpr int kLastType = 5;
constexpr int kUnknownType = 6;
}  // namespace

eng::String* BJKChip::saveData() const {
    std::string text;
    appendData(text);
    return eng::String::create(text);
}

void BJKChip::appendData(std::string& out) const {
    const char sep = GameState::kItemSeparator;
    int type =
        chipType >= kFirstType && chipType <= kLastType ? static_cast<int>(chipType) : kUnknownType;
    appendInteger(out, type);
    out += sep;
    out += isRemove ? '1' : '0';
    out += sep;
    appendInteger(out, chipValue);
    out += sep;
    appendInteger(out, chipVessel);
    out += sep;
    appendNumber(out, rotation_Now);
    out += sep;
    appendPoint(out, position_Now);
    out += sep;
    appendPoint(out, position_Target);
}

BJKChip* BJKChip::loadData(const std::string& text) {
    std::vector<std::string> fields = splitPieces(text, GameState::kItemSeparator);
    if (fields.size() != 7) return nullptr;
    int type = textIntValue(fields[0]);
    bool removed = false;
    if (type < kFirstType || type > kLastType || !GameState::readFlag(fields[1], removed)) {
        return nullptr;
    }
    int value = textIntValue(fields[2]);
    eng::Point position = Config::stringToPoint(fields[5]);
    eng::String* texture =
        eng::String::create(tableServices::chipsName(BJKGamePlayer::chipValueToShowMode(value)));
    BJKChip* chip = BJKChip::create(texture, position);
    chip->chipType = static_cast<CHIP_TYPE>(type);
    chip->isRemove = removed;
    chip->chipValue = value;
    chip->chipVessel = textIntValue(fields[3]);
    chip->rotation_Now = textFloatValue(fields[4]);
    chip->position_Target = Config::stringToPoint(fields[6]);
    if (chip->chipSprite) chip->chipSprite->setRotation(chip->rotation_Now);
    return chip;
}
