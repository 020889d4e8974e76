#pragma once
// One line for the player in a bar across the top of whatever screen runs, kept on top of the
// screens that follow for a few seconds, then gone. The log gives the details; this is what
// the player reads.
#include <string>

#include "engine/Ref.h"

namespace eng {
class LayerColor;
}  // namespace eng

class NoticeBar : public eng::Ref {
public:
    static constexpr float kShownSeconds = 8.0f;

    // Shows `text` from the next frame on, the bar's node tagged `tag`.
    static void show(const std::string& text, int tag);
    ~NoticeBar() override;

private:
    NoticeBar() = default;
    void update(float dt);

    eng::LayerColor* bar_ = nullptr;
    int tag_ = 0;
    float shownFor_ = 0;
};
