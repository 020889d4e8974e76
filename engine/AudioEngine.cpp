#include "engine/AudioEngine.h"

#include <algorithm>
#include <cstdio>

namespace eng {

namespace {

AudioEngine* gInstalled = nullptr;

float clampVolume(float volume) {
    return std::min(1.0f, std::max(0.0f, volume));
}

std::string volumeText(float volume) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(volume));
    return buffer;
}

}  // namespace

AudioEngine* AudioEngine::shared() {
    static SilentAudioEngine fallback;
    return gInstalled ? gInstalled : &fallback;
}

void AudioEngine::setShared(AudioEngine* engine) {
    gInstalled = engine;
}

void SilentAudioEngine::playBackgroundMusic(const std::string&, bool) {
    musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic() {
    musicPlaying_ = false;
    musicPaused_ = false;
}

// Paused music does not count as playing (the SDL engine reports it the same way), so
// resuming only brings back music that was paused.
void SilentAudioEngine::pauseBackgroundMusic() {
    if (musicPlaying_) musicPaused_ = true;
    musicPlaying_ = false;
}

void SilentAudioEngine::resumeBackgroundMusic() {
    if (musicPaused_) musicPlaying_ = true;
    musicPaused_ = false;
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
}

unsigned SilentAudioEngine::playEffect(const std::string&, bool) {
    return nextHandle_++;
}

void SilentAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    calls_.push_back("preloadBackgroundMusic " + path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back("playBackgroundMusic " + path + (loop ? " loop=1" : " loop=0"));
    SilentAudioEngine::playBackgroundMusic(path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic() {
    calls_.push_back("stopBackgroundMusic");
    SilentAudioEngine::stopBackgroundMusic();
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    calls_.push_back("pauseBackgroundMusic");
    SilentAudioEngine::pauseBackgroundMusic();
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    calls_.push_back("resumeBackgroundMusic");
    SilentAudioEngine::resumeBackgroundMusic();
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    SilentAudioEngine::setBackgroundMusicVolume(volume);
    calls_.push_back("setBackgroundMusicVolume " + volumeText(getBackgroundMusicVolume()));
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back("preloadEffect " + path);
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    calls_.push_back("playEffect " + path + (loop ? " loop=1" : " loop=0"));
    return SilentAudioEngine::playEffect(path, loop);
}

void RecordingAudioEngine::stopEffect(unsigned handle) {
    calls_.push_back("stopEffect " + std::to_string(handle));
}

void RecordingAudioEngine::pauseAllEffects() {
    calls_.push_back("pauseAllEffects");
}

void RecordingAudioEngine::resumeAllEffects() {
    calls_.push_back("resumeAllEffects");
}

void RecordingAudioEngine::stopAllEffects() {
    calls_.push_back("stopAllEffects");
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    calls_.push_back("unloadEffect " + path);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    SilentAudioEngine::setEffectsVolume(volume);
    calls_.push_back("setEffectsVolume " + volumeText(getEffectsVolume()));
}

}  // namespace eng
