#include "engine/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/SharedLibrary.h"

// The SDL_mixer functions the engine calls, each as `Mix_` + its name here.
// clang-format off
#define BJ_MIX_FUNCTIONS(X)                                                              \
    X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadMUS) X(LoadWAV) X(FreeChunk)   \
    X(FreeMusic) X(PlayMusic) X(HaltMusic) X(PauseMusic) X(ResumeMusic) X(PlayingMusic) \
    X(PausedMusic) X(VolumeMusic) X(PlayChannel) X(HaltChannel) X(Pause) X(Resume)      \
    X(Playing) X(Volume) X(GetChunk)
// clang-format on

namespace eng {

struct SdlAudioEngine::Mixer {
#define BJ_MIX_POINTER(name) decltype(&Mix_##name) name = nullptr;
    BJ_MIX_FUNCTIONS(BJ_MIX_POINTER)
#undef BJ_MIX_POINTER
};

namespace {

int mixVolume(float volume) {
    return static_cast<int>(std::min(1.0f, std::max(0.0f, volume)) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

// Fills `mix` from the linked SDL_mixer, or from the system's shared library loaded now; false
// (with the reason in `error`) when it cannot be loaded or lacks a function.
bool SdlAudioEngine::loadMixer(Mixer& mix, std::string& error) {
#ifdef BJ_SDL_MIXER_LINKED
    (void)error;
#define BJ_MIX_LINKED(name) mix.name = &Mix_##name;
    BJ_MIX_FUNCTIONS(BJ_MIX_LINKED)
#undef BJ_MIX_LINKED
    return true;
#else
    // SDL_mixer 2's ABI: the file its development package links against.
    SharedLibrary loaded("libSDL2_mixer-2.0.so.0");
#define BJ_MIX_LOOKUP(name) loaded.find(mix.name, "Mix_" #name)&&
    const bool found = BJ_MIX_FUNCTIONS(BJ_MIX_LOOKUP) true;
#undef BJ_MIX_LOOKUP
    error = loaded.error();
    return found;
#endif
}

SdlAudioEngine::SdlAudioEngine() : mix_(std::make_unique<Mixer>()) {}

bool SdlAudioEngine::openDevice() {
    if (openTried_) return open_;
    openTried_ = true;
    const std::vector<std::string> music = std::exchange(musicToPreload_, {});
    const std::vector<std::string> effects = std::exchange(effectsToPreload_, {});
    const std::optional<WaitingMusic> waiting = std::exchange(waitingMusic_, std::nullopt);
    std::string error;
    if (!loadMixer(*mix_, error)) {
        log("audio: cannot load SDL_mixer (%s), playing silently", error.c_str());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s), playing silently", SDL_GetError());
        return false;
    }
    if (mix_->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s), playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    open_ = true;
    mix_->AllocateChannels(kChannels);
    channelHandles_.assign(kChannels, 0);
    for (const std::string& path : music) this->music(path);
    for (const std::string& path : effects) chunk(path);
    mix_->Volume(-1, mixVolume(effectsVolume_));
    if (waiting) {
        playBackgroundMusic(waiting->path, waiting->loop);
        if (waiting->paused) pauseBackgroundMusic();
    }
    return true;
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    mix_->HaltMusic();
    for (auto& [path, chunk] : chunkCache_) mix_->FreeChunk(chunk);
    for (auto& [path, music] : musicCache_) mix_->FreeMusic(music);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioEngine::music(const std::string& path) {
    if (!open_) return nullptr;
    auto it = musicCache_.find(path);
    if (it != musicCache_.end()) return it->second;
    Mix_Music* loaded = mix_->LoadMUS(path.c_str());
    if (!loaded) {
        log("audio: cannot load music %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    musicCache_[path] = loaded;
    return loaded;
}

Mix_Chunk* SdlAudioEngine::chunk(const std::string& path) {
    if (!open_) return nullptr;
    auto it = chunkCache_.find(path);
    if (it != chunkCache_.end()) return it->second;
    Mix_Chunk* loaded = mix_->LoadWAV(path.c_str());
    if (!loaded) {
        log("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunkCache_[path] = loaded;
    return loaded;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (!openTried_) musicToPreload_.push_back(path);
    music(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!openTried_) {
        waitingMusic_ = WaitingMusic{path, loop, false};
        return;
    }
    Mix_Music* m = music(path);
    if (!m) return;
    mix_->VolumeMusic(mixVolume(musicVolume_));
    if (mix_->PlayMusic(m, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    waitingMusic_.reset();
    if (open_) mix_->HaltMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (waitingMusic_) waitingMusic_->paused = true;
    if (open_) mix_->PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (waitingMusic_) waitingMusic_->paused = false;
    if (open_) mix_->ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    return open_ && mix_->PlayingMusic() && !mix_->PausedMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::min(1.0f, std::max(0.0f, volume));
    if (open_) mix_->VolumeMusic(mixVolume(musicVolume_));
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    if (!openTried_) effectsToPreload_.push_back(path);
    chunk(path);
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int channel = mix_->PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelHandles_.size())) {
        log("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    mix_->Volume(channel, mixVolume(effectsVolume_));
    unsigned handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    channelHandles_[static_cast<size_t>(channel)] = handle;
    return handle;
}

int SdlAudioEngine::channelOf(unsigned handle) const {
    if (!open_ || handle == 0) return -1;
    for (size_t i = 0; i < channelHandles_.size(); ++i) {
        int channel = static_cast<int>(i);
        if (channelHandles_[i] == handle && mix_->Playing(channel)) return channel;
    }
    return -1;
}

void SdlAudioEngine::stopEffect(unsigned handle) {
    int channel = channelOf(handle);
    if (channel >= 0) mix_->HaltChannel(channel);
}

bool SdlAudioEngine::isEffectPlaying(unsigned handle) const {
    return channelOf(handle) >= 0;
}

void SdlAudioEngine::pauseAllEffects() {
    if (open_) mix_->Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
    if (open_) mix_->Resume(-1);
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) mix_->HaltChannel(-1);
}

void SdlAudioEngine::unloadEffect(const std::string& path) {
    auto it = chunkCache_.find(path);
    if (it == chunkCache_.end()) return;
    // A chunk must not be freed while a channel still mixes it.
    for (int channel = 0; channel < static_cast<int>(channelHandles_.size()); ++channel) {
        if (mix_->GetChunk(channel) == it->second) mix_->HaltChannel(channel);
    }
    mix_->FreeChunk(it->second);
    chunkCache_.erase(it);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::min(1.0f, std::max(0.0f, volume));
    if (open_) mix_->Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace eng
