#pragma once
// Tells the player, once per run and plainly, that their progress can't be saved ("Your
// progress can't be saved: the disk is full"): a bar across the top of whatever screen runs
// when the first save fails, kept on top of the screens that follow for a few seconds. The
// log gives each failure; this is for the player.
#include <string>

#include "engine/Ref.h"

namespace eng {
class LayerColor;
}  // namespace eng

class SaveFailureNotice : public eng::Ref {
public:
    static constexpr int kTag = 0x5afe;
    static constexpr float kShownSeconds = 8.0f;

    // New and autoreleased; it looks for a failure every frame once started.
    static SaveFailureNotice* create();
    ~SaveFailureNotice() override;
    void start();

    // The words shown for a failure's reason.
    static std::string message(const std::string& reason);

private:
    SaveFailureNotice() = default;
    void update(float dt);

    eng::LayerColor* bar_ = nullptr;  // made at the first failure
    float shownFor_ = 0;
};
