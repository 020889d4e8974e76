// On a dense screen the table draws from the pictures drawn at twice the detail: the corners
// of the cards and the figures of the chips keep hard edges there, where the design-size
// pictures stretched to the same screen blur them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TableScreens.h"
#include "engine/TextureCache.h"

namespace {

// Every picture and frame read afresh in the picture set of `scale`, and text drawn at the
// screen's detail; both back to the design size when it goes.
class PictureSet {
public:
    PictureSet(int scale, float renderScale) {
        reload(scale);
        eng::Director::getInstance()->setRenderScale(renderScale);
    }
    ~PictureSet() { reload(1); }

private:
    static void reload(int scale) {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::TextureCache::getInstance()->setPictureScale(scale);
    }
};

// The edges in a box of the picture (design units, y up): neighbouring pixels across or down
// whose brightness differs by more than half the range. The design fills the picture.
int hardEdges(const eng::Image& image, const eng::Rect& box) {
    const float across = image.getWidth() / 800.0f, down = image.getHeight() / 480.0f;
    auto brightness = [&](int x, int y) {
        const eng::Color4B p = image.getPixel(x, y);
        return p.r + p.g + p.b;
    };
    const int left = int(box.getMinX() * across), right = int(box.getMaxX() * across);
    const int top = image.getHeight() - int(box.getMaxY() * down);
    const int bottom = image.getHeight() - int(box.getMinY() * down);
    int edges = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (std::abs(brightness(x + 1, y) - brightness(x, y)) > 3 * 128) ++edges;
            if (std::abs(brightness(x, y + 1) - brightness(x, y)) > 3 * 128) ++edges;
        }
    }
    return edges;
}

struct Shot {
    int cardEdges = 0;
    int chipEdges = 0;
};

// A hand dealt (a king and a seven against the dealer) in the picture set of `pictureScale`,
// drawn at `width` x `height`; the edges in the user's first card's corner and in the top
// chip of the tens. Kept as NAME.png when a name is given.
Shot dealAndDraw(int pictureScale, int width, int height, const std::string& name) {
    PictureSet set(pictureScale, std::min(width / 800.0f, height / 480.0f));
    TableScreens t;
    BJKGamePlayer* user = t.user();
    t.stackShoe({13, 7, 9, 10});
    EXPECT_TRUE(t.betAndDeal(5));
    EXPECT_TRUE(t.runUntil([&] {
        return user->getisStandEnable() && user->isSteady() &&
               t.table()->getgamePlayer_Dealer()->isSteady();
    }));
    const eng::Image image =
        name.empty() ? t.render(width, height) : t.screenshot(name, width, height);
    auto* card = static_cast<BJKPokerCard*>(user->getpokerCardList_Deal()->objectAtIndex(0));
    const eng::Rect cardBox = card->getcardSprite()->boundingBox();
    // The corner's rank and suit: the top left quarter of the card.
    const eng::Rect corner(cardBox.getMinX(), cardBox.getMidY(), cardBox.size.width / 2,
                           cardBox.size.height / 2);
    // The top chip of the stack of tens (the last of them is drawn over the others).
    BJKChip* ten = nullptr;
    for (eng::Ref* r : *user->getchips_UserCashList_Stack()) {
        auto* chip = static_cast<BJKChip*>(r);
        if (chip->getchipValue() == 10) ten = chip;
    }
    if (!ten) {
        ADD_FAILURE() << "no chip of 10 in the stacks";
        return {};
    }
    return {hardEdges(image, corner), hardEdges(image, ten->getchipSprite()->boundingBox())};
}

TEST(DenseScreens, DetailedPicturesKeepCardCornersAndChipFiguresSharp) {
    const struct {
        int width, height;
        const char* screenshot;
    } screens[] = {{1600, 960, "table-dense-1600x960"}, {2340, 1080, "table-dense-2340x1080"}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.screenshot);
        const Shot stretched = dealAndDraw(1, screen.width, screen.height, "");
        const Shot detailed = dealAndDraw(2, screen.width, screen.height, screen.screenshot);
        EXPECT_GT(detailed.cardEdges, stretched.cardEdges * 3 / 2);
        EXPECT_GT(detailed.chipEdges, stretched.chipEdges * 3 / 2);
    }
}

}  // namespace
