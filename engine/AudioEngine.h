#pragma once
// Background music on one shared channel and sound effects that return handles. The SDL_mixer
// implementation plays through the sound device; the silent one (headless) plays nothing,
// and the recording one (tests) writes down what was asked of it.
#include <string>
#include <vector>

namespace eng {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns a handle for stopEffect; 0 when the effect could not be played.
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(const std::string& path) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1

    // The engine the game plays through. Never null: a silent engine until the host installs
    // another.
    static AudioEngine* shared();
    static void setShared(AudioEngine* engine);  // not owned; null restores the default
};

// Plays nothing and keeps only the state a caller can read back (music playing, volumes,
// effect handles): the default engine, and the headless runner's, which must not grow with
// the length of a run.
class SilentAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string&) override {}
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;
    void preloadEffect(const std::string&) override {}
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
    float getEffectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

private:
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1, effectsVolume_ = 1;
    unsigned nextHandle_ = 1;
};

// Records every call as one line, in order: the call's name, then its arguments as
// "playEffect sound/click.wav loop=0", "setBackgroundMusicVolume 0.3", "stopEffect 2".
// Handles count up from 1; volumes are clamped to 0..1. For tests: it keeps every call.
class RecordingAudioEngine : public SilentAudioEngine {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned handle) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

}  // namespace eng
