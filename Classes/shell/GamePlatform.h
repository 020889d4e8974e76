#pragma once
// The platform parts the game runs on, handed to GameApplication by the host that creates
// it: the desktop runner and the Android glue give the real ones, tests give in-memory and
// recording ones. None is owned; each must outlive the application.
#include <string>

class RecordStore;
class GameHost;
namespace eng {
class AudioEngine;
class Clock;
class HttpClient;
}  // namespace eng

struct GamePlatform {
    RecordStore* records = nullptr;  // where record texts are kept (the data files)
    eng::AudioEngine* audio = nullptr;
    eng::Clock* clock = nullptr;
    eng::HttpClient* http = nullptr;  // tracking requests; none means nothing is sent
    GameHost* host = nullptr;
    // The tracking service's address; "v1/" and the event name follow it. Empty: no usage
    // tracking, nothing is sent.
    std::string trackingUrl{};
};
