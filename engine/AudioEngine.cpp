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
    static RecordingAudioEngine fallback;
    return gInstalled ? gInstalled : &fallback;
}

void AudioEngine::setShared(AudioEngine* engine) {
    gInstalled = engine;
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    calls_.push_back("preloadBackgroundMusic " + path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back("playBackgroundMusic " + path + (loop ? " loop=1" : " loop=0"));
    musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic() {
    calls_.push_back("stopBackgroundMusic");
    musicPlaying_ = false;
    musicPaused_ = false;
}

// Paused music does not count as playing (the SDL engine reports it the same way), so
// resuming only brings back music that was paused.
void RecordingAudioEngine::pauseBackgroundMusic() {
    calls_.push_back("pauseBackgroundMusic");
    if (musicPlaying_) musicPaused_ = true;
    musicPlaying_ = false;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    calls_.push_back("resumeBackgroundMusic");
    if (musicPaused_) musicPlaying_ = true;
    musicPaused_ = false;
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    calls_.push_back("setBackgroundMusicVolume " + volumeText(musicVolume_));
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back("preloadEffect " + path);
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    calls_.push_back("playEffect " + path + (loop ? " loop=1" : " loop=0"));
    return nextHandle_++;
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
    effectsVolume_ = clampVolume(volume);
    calls_.push_back("setEffectsVolume " + volumeText(effectsVolume_));
}

}  // namespace eng
