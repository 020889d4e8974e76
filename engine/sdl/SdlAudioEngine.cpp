#include "engine/sdl/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/Log.h"

namespace eng {

namespace {

int mixVolume(float volume) {
    return static_cast<int>(std::min(1.0f, std::max(0.0f, volume)) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlAudioEngine::SdlAudioEngine(DeviceOpening opening) {
    if (opening == DeviceOpening::Now) openDevice();
}

void SdlAudioEngine::openDevice() {
    if (openTried_) return;
    openTried_ = true;
    std::optional<WaitingMusic> waiting = std::move(waitingMusic_);
    waitingMusic_.reset();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no sound device (%s), playing silently", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("audio: cannot open the mixer (%s), playing silently", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelHandles_.assign(kChannels, 0);
    if (waiting) {
        playBackgroundMusic(waiting->path, waiting->loop);
        if (waiting->paused) pauseBackgroundMusic();
    }
}

SdlAudioEngine::~SdlAudioEngine() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, chunk] : chunkCache_) Mix_FreeChunk(chunk);
    for (auto& [path, music] : musicCache_) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudioEngine::music(const std::string& path) {
    if (!open_) return nullptr;
    auto it = musicCache_.find(path);
    if (it != musicCache_.end()) return it->second;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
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
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        log("audio: cannot load effect %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    chunkCache_[path] = loaded;
    return loaded;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
    music(path);
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!openTried_) {
        waitingMusic_ = WaitingMusic{path, loop, false};
        return;
    }
    Mix_Music* m = music(path);
    if (!m) return;
    Mix_VolumeMusic(mixVolume(musicVolume_));
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0) {
        log("audio: cannot play music %s: %s", path.c_str(), Mix_GetError());
    }
}

void SdlAudioEngine::stopBackgroundMusic() {
    waitingMusic_.reset();
    if (open_) Mix_HaltMusic();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (waitingMusic_) waitingMusic_->paused = true;
    if (open_) Mix_PauseMusic();
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (waitingMusic_) waitingMusic_->paused = false;
    if (open_) Mix_ResumeMusic();
}

bool SdlAudioEngine::isBackgroundMusicPlaying() const {
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::min(1.0f, std::max(0.0f, volume));
    if (open_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    chunk(path);
}

unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(channelHandles_.size())) {
        log("audio: cannot play effect %s: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    Mix_Volume(channel, mixVolume(effectsVolume_));
    unsigned handle = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    channelHandles_[static_cast<size_t>(channel)] = handle;
    return handle;
}

int SdlAudioEngine::channelOf(unsigned handle) const {
    if (!open_ || handle == 0) return -1;
    for (size_t i = 0; i < channelHandles_.size(); ++i) {
        int channel = static_cast<int>(i);
        if (channelHandles_[i] == handle && Mix_Playing(channel)) return channel;
    }
    return -1;
}

void SdlAudioEngine::stopEffect(unsigned handle) {
    int channel = channelOf(handle);
    if (channel >= 0) Mix_HaltChannel(channel);
}

bool SdlAudioEngine::isEffectPlaying(unsigned handle) const {
    return channelOf(handle) >= 0;
}

void SdlAudioEngine::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudioEngine::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlAudioEngine::unloadEffect(const std::string& path) {
    auto it = chunkCache_.find(path);
    if (it == chunkCache_.end()) return;
    // A chunk must not be freed while a channel still mixes it.
    for (int channel = 0; channel < static_cast<int>(channelHandles_.size()); ++channel) {
        if (Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(it->second);
    chunkCache_.erase(it);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::min(1.0f, std::max(0.0f, volume));
    if (open_) Mix_Volume(-1, mixVolume(effectsVolume_));
}

}  // namespace eng
