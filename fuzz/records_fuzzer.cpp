// Feeds arbitrary text to every record loader: as it is, and base64-encoded for the records
// stored that way; what the hand-in-progress loaders accept is written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "BJKChip.h"
#include "BJKGamePlayer.h"
#include "BJKPokerCard.h"
#include "Config.h"
#include "GameApplication.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameState.h"
#include "GameStatistics.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    // Seats, cards and chips reach the configuration through the application; it lives for
    // the fuzzing process, on records kept in memory.
    static MemoryRecordStore records;
    static GameApplication* app = new GameApplication(GamePlatform{&records});
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::String* plain = eng::String::create(text);
    eng::String* encoded = Config::base64SaveData(text);

    GameStatistics* statistics = new GameStatistics();
    statistics->loadString(encoded);
    statistics->loadString(plain);
    statistics->loadString(statistics->toString());
    statistics->release();

    GameResult* result = GameResult::create();
    result->loadString(plain);
    GameResultHistory* history = GameResultHistory::create();
    history->loadString(plain);

    // The hand in progress and its nested records, read without a table.
    if (GameState* state = GameState::loadData(encoded->getString(), nullptr)) state->saveData();
    if (BJKGamePlayer* seat = BJKGamePlayer::loadData(text, nullptr)) seat->saveData();
    if (BJKPokerCard* card = BJKPokerCard::loadData(text)) card->saveData();
    if (BJKChip* chip = BJKChip::loadData(text)) chip->saveData();

    eng::AutoreleasePool::shared().drain();
    return 0;
}
