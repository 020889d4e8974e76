#pragma once
// The one place that plays sound: turns sound keys into files through the resource manager
// and drives the engine's audio engine. Callers decide whether a sound may play at all.
#include <map>
#include <string>

#include "engine/Ref.h"

class Sound : public eng::Ref {
public:
    // Sets the music volume and preloads every effect and the shuffle sound.
    Sound();

    void playSoundBackground();  // the menu music, looping, volume 0.3
    void pauseSoundBackground();
    void stopSoundBackground();
    void playButtonClickSound();
    void playAchievementSound();
    void playCashBackSound();
    void playCashDownSound();
    void playCashWinSound();
    void playDealCardSound();
    void playHitSound();
    void playSplitSound();
    void playShuffleSound();  // on the music channel, once, volume 0.8

    // The engine's handle of the last start of the effect under a sound key (0 if none).
    unsigned getLastEffectHandle(const std::string& key) const;

private:
    void playEffect(const std::string& key);
    void playMusic(const std::string& key, bool loop, float volume);
    std::map<std::string, unsigned> lastHandles_;
};
