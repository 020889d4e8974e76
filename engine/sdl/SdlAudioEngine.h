#pragma once
// The audio engine that plays through SDL_mixer. Music plays on the mixer's music channel;
// effects play as chunks on free mixing channels. Loaded music and chunks are cached by path
// until unloaded or the engine goes away. Paths are full paths (the caller resolves them).
//
// The sound device is opened by openDevice(), not when the engine is made: the desktop opens
// it once the launch's first frame is up, so that loading SDL_mixer and opening the device do
// not hold that frame back, and a web page at the player's first touch or key (a page may
// start sound only then, and opening the device takes long). Until then the engine keeps what
// it is asked for: the sounds' preloads, the music last asked to play (with its pause) and the
// volumes, all done when the device opens; an effect asked to play before is not heard
// (playEffect returns 0). Where the program does not link SDL_mixer (the desktop, on the
// system's shared library), openDevice() loads it.
//
// When SDL_mixer cannot be loaded or the sound device cannot be opened the engine logs once
// and stays silent: every call is accepted, nothing plays, and playEffect returns 0.
#include <map>
#include <memory>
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

    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    // Loads SDL_mixer and opens the sound device, then does what was asked for until now;
    // false (logged) when either cannot be done, and the engine is silent from then on. Only
    // the first call does anything.
    bool openDevice();
    // False until openDevice() and when it failed (the engine is silent).
    bool isOpen() const { return open_; }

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
    struct Mixer;  // SDL_mixer's functions
    // Fills `mix`; false (with the reason in `error`) when SDL_mixer cannot be loaded.
    static bool loadMixer(Mixer& mix, std::string& error);

    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    int channelOf(unsigned handle) const;  // -1 when the handle no longer plays

    // Music asked for before the device opened.
    struct WaitingMusic {
        std::string path;
        bool loop = false;
        bool paused = false;
    };

    std::unique_ptr<Mixer> mix_;
    bool openTried_ = false;
    bool open_ = false;
    // Asked for before the device opened.
    std::vector<std::string> effectsToPreload_, musicToPreload_;
    std::optional<WaitingMusic> waitingMusic_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::map<std::string, Mix_Music*> musicCache_;
    std::map<std::string, Mix_Chunk*> chunkCache_;
    std::vector<unsigned> channelHandles_;  // the handle last started on each channel
    unsigned nextHandle_ = 1;
};

}  // namespace eng
