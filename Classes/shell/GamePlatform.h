#pragma once
// Everything the platform supplies, handed to GameApplication by the host that creates it:
// the desktop runner and the Android glue give the real parts, tests give in-memory and
// recording ones. No part is owned; each must outlive the application. The application is
// the one that installs them; no host sets a singleton of the game or the engine itself.
#include <optional>
#include <string>

class RecordStore;
class GameHost;
namespace eng {
class AudioEngine;
class Clock;
class HttpClient;
}  // namespace eng

struct GamePlatform {
    // Where record texts are kept. None: the data files of `dataDirectory`, which the
    // application opens with `password` and `versionName`; without a data directory either,
    // whatever store is installed (in memory by default).
    RecordStore* records = nullptr;
    eng::AudioEngine* audio = nullptr;
    eng::Clock* clock = nullptr;
    eng::HttpClient* http = nullptr;  // tracking requests; none means nothing is sent
    GameHost* host = nullptr;
    // The tracking service's address; "v1/" (unless it ends in it already) and the event
    // name follow it. Empty: no usage tracking, nothing is sent.
    std::string trackingUrl{};
    // Where the asset pack is; empty: the engine's search paths stay as they are.
    std::string assetDirectory{};
    // Where the data files are kept; empty: see `records`.
    std::string dataDirectory{};
    // The engine's preference store's directory (device id, advert counts, and the records
    // of earlier versions); empty: the store is left where it is. Unused when the host has a
    // key/value store of its own (GameHost::preferences).
    std::string preferenceDirectory{};
    // The data file's password; empty: the package identifier of the build.
    std::string password{};
    // The version name the data files are named after; empty: the build's.
    std::string versionName{};
    // Seeds the game's random numbers; none: they follow the time of day.
    std::optional<long> seed{};
};
