// Feeds arbitrary text to every record loader: as it is, and base64-encoded for the records
// stored that way.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Config.h"
#include "GameResult.h"
#include "GameResultHistory.h"
#include "GameStatistics.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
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

    eng::AutoreleasePool::shared().drain();
    return 0;
}
