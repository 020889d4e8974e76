#pragma once
// The audio engine that plays through SDL_mixer. Music plays on the mixer's music channel;
// effects play as chunks on free mixing channels. Loaded music and chunks are cached by path
// until unloaded or the engine goes away. Paths are full paths (the caller resolves them).
//
// When the sound device cannot be opened the engine logs once and stays silent: every call
// is accepted, nothing plays, and playEffect returns 0.
//
// An engine made with DeviceOpening::Later opens the device when openDevice() is called (a web
// page may start sound only after the player's first touch or key, and opening the device
// takes long): until then it is silent too, except that the music last asked for, with its
// pause, starts when the device opens.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudioEngine : public AudioEngine {
public:
    static constexpr int kChannels = 16;

    enum class DeviceOpening { Now, Later };

    explicit SdlAudioEngine(DeviceOpening opening = DeviceOpening::Now);
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // False when the sound device could not be opened (the engine is silent).
    bool isOpen() const { return open_; }
    // Opens the sound device, once; later calls do nothing.
    void openDevice();

    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;  // paused music is not playing
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    // True while the effect started with `handle` is still playing (or paused).
    bool isEffectPlaying(unsigned handle) const;

private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(unsigned handle) const;  // -1 when the handle no longer plays

    // Music asked for before the device opened.
    struct WaitingMusic {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    bool open_ = false;
    bool openTried_ = false;
    std::optional<WaitingMusic> waitingMusic_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::map<std::string, Mix_Music*> musicCache_;
    std::map<std::string, Mix_Chunk*> chunkCache_;
    std::vector<unsigned> channelHandles_;  // the handle last started on each channel
    unsigned nextHandle_ = 1;
};

}  // namespace eng
