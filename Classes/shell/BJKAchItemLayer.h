#pragma once
// One badge row of the achievements screen, 90 x 20: the earned badge's picture (scaled down
// to 36 points when it is larger), or the percentage reached with a progress bar (an empty
// groove and a fill as long as the share reached). A counter past its goal still shows a full
// bar and 100%.
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

class BJKAchItemLayer : public eng::Layer {
public:
    // With `badgeFrame` the row shows the badge; without it, the bar of `progress`. The row's
    // parts stand at `rowY` inside it, as its place on the page does.
    static BJKAchItemLayer* create(eng::SpriteFrame* badgeFrame, eng::SpriteFrame* grooveDown,
                                   eng::SpriteFrame* grooveUp, float progress, float rowY);
    using eng::Layer::init;
    bool init(eng::SpriteFrame* badgeFrame, eng::SpriteFrame* grooveDown,
              eng::SpriteFrame* grooveUp, float progress, float rowY);

    // Null for the parts the row does not show.
    eng::Sprite* getbadgeSprite() const { return badgeSprite_; }
    eng::LabelTTF* getpercentLabel() const { return percentLabel_; }
    eng::Sprite* getgrooveSprite() const { return grooveSprite_; }
    eng::Sprite* getfillSprite() const { return fillSprite_; }
    // The share shown, 0 to 1.
    float getprogress() const { return progress_; }

protected:
    BJKAchItemLayer() = default;

private:
    eng::Sprite* badgeSprite_ = nullptr;
    eng::LabelTTF* percentLabel_ = nullptr;
    eng::Sprite* grooveSprite_ = nullptr;
    eng::Sprite* fillSprite_ = nullptr;
    float progress_ = 0;
};
