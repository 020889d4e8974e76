#pragma once
// Tells the player, once per run and plainly, that their progress can't be saved ("Your
// progress can't be saved: the disk is full"): a notice bar (NoticeBar) when the first save
// fails. The log gives each failure; this is for the player.
#include <string>

#include "engine/Ref.h"

class SaveFailureNotice : public eng::Ref {
public:
    static constexpr int kTag = 0x5afe;

    // New and autoreleased; it looks for a failure every frame once started.
    static SaveFailureNotice* create();
    ~SaveFailureNotice() override;
    void start();

    // The words shown for a failure's reason.
    static std::string message(const std::string& reason);

private:
    SaveFailureNotice() = default;
    void update(float dt);
};
