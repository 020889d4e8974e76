/*
 * Plays sounds by key: the resource manager gives a file name for the key, the file utilities turn
 * it into a path, and the audio engine gets that path. Effects go through playEffect, which
 * remembers a handle for each key. The menu music and the shuffle sound go through playMusic, so
 * they share one channel and one volume, and pausing or stopping the background acts on whichever
 * of them was started last.
 */
#include "Sound.h"

#include "ResourceManager.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

// The file behind a sound key as a full path, or "" (logged) when the key has no entry. A
// file not found under the asset paths is passed on by name, for the audio engine to report.
std::string soundFile(const std::string& key) {
    const eng::String* name = ResourceManager::defaultResourceManager()->getAudiosName(key);
    // A missing entry and an empty name are treated alike; callers test for the empty result and
    // skip the audio engine.
    if (!name || name->length() == 0) {
        eng::log("sound key %s has no file", key.c_str());
        return "";
    }
    std::string path = eng::FileUtils::getInstance()->fullPathForFilename(name->getString());
    return path.empty() ? name->getString() : path;
}

const char* const kPreloadedEffects[] = {
    "sound_Achievement", "sound_background",  "sound_button_click", "sound_CashBack",
    "sound_CashDown",    "sound_CashDownAll", "sound_CashWin",      "sound_DealCard",
    "sound_Hit",         "sound_Split",
};

}  // namespace

Sound::Sound() {
    eng::AudioEngine* audio = eng::AudioEngine::shared();
    audio->setBackgroundMusicVolume(0.5f);
    for (const char* key : kPreloadedEffects) {
        std::string file = soundFile(key);
        if (!file.empty()) audio->preloadEffect(file);
    }
    // The shuffle sound is preloaded as music because playShuffleSound starts it on the music
    // channel.
    std::string shuffle = soundFile("sound_Shuffle");
    if (!shuffle.empty()) audio->preloadBackgroundMusic(shuffle);
}

void Sound::playEffect(const std::string& key) {
    std::string file = soundFile(key);
    // Each start overwrites the key's earlier handle. A key without a file plays nothing and
    // leaves the earlier handle in place.
    if (!file.empty()) lastHandles_[key] = eng::AudioEngine::shared()->playEffect(file, false);
}

void Sound::playMusic(const std::string& key, bool loop, float volume) {
    std::string file = soundFile(key);
    if (file.empty()) return;
    eng::AudioEngine* audio = eng::AudioEngine::shared();
    audio->playBackgroundMusic(file, loop);
    // The volume belongs to the channel, not to the file, so each start sets its own: 0.3 for the
    // menu music, 0.8 for the shuffle. The 0.5 from the constructor lasts only until the first
    // start.
    audio->setBackgroundMusicVolume(volume);
}

void Sound::playSoundBackground() {
    playMusic("sound_background", true, 0.3f);
}

void Sound::pauseSoundBackground() {
    eng::AudioEngine::shared()->pauseBackgroundMusic();
}

void Sound::stopSoundBackground() {
    eng::AudioEngine::shared()->stopBackgroundMusic();
}

void Sound::playButtonClickSound() {
    playEffect("sound_button_click");
}

void Sound::playAchievementSound() {
    playEffect("sound_Achievement");
}

void Sound::playCashBackSound() {
    playEffect("sound_CashBack");
}

void Sound::playCashDownSound() {
    playEffect("sound_CashDown");
}

void Sound::playCashWinSound() {
    playEffect("sound_CashWin");
}

void Sound::playDealCardSound() {
    playEffect("sound_DealCard");
}

void Sound::playHitSound() {
    playEffect("sound_Hit");
}

void Sound::playSplitSound() {
    playEffect("sound_Split");
}

void Sound::playShuffleSound() {
    playMusic("sound_Shuffle", false, 0.8f);
}

unsigned Sound::getLastEffectHandle(const std::string& key) const {
    auto it = lastHandles_.find(key);
    return it == lastHandles_.end() ? 0 : it->second;
}
