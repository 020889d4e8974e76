// Frames of the reshuffle animation: a deck split in two, riffled together and squared.
//
// Frames 24..86 form one loop; frame 79 (and 23) is the squared deck the loop starts and
// ends on, so the sequences 79, 80..86, 24..86 and 24..79 all run without a jump.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

constexpr int kCards = 12;
constexpr int kLoopFirst = 24, kLoopLast = 86, kRestFrame = 79;
constexpr double kScale = 0.58;  // shuffle cards are smaller than table cards
constexpr double kCardW = 146 * kScale, kCardH = 198 * kScale;

// A small card back in plain shapes: cheaper than scaling the detailed back for every card
// of every frame, and at this size the lattice would not show anyway.
// Cards under others show only their edge, so `full` false draws just the white card; only
// the bottom card of a stack and cards on their own cast a shadow.
void backAt(cairo_t* cr, double x, double y, double angle, bool full, bool shadow) {
    const double w = kCardW, h = kCardH;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    if (shadow) {
        roundedRect(cr, -w / 2 + 1.5, -h / 2 + 3, w, h, 7);
        setColor(cr, {0, 0, 0}, 0.3);
        cairo_fill(cr);
    }
    roundedRect(cr, -w / 2, -h / 2, w, h, 7);
    setColor(cr, hex(0xfbfaf6));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setColor(cr, hex(0x8d8d8d));
    cairo_stroke(cr);
    if (!full) {
        cairo_restore(cr);
        return;
    }
    roundedRect(cr, -w / 2 + 5, -h / 2 + 5, w - 10, h - 10, 4);
    setLinear(cr, 0, -h / 2, 0, h / 2, hex(0xb02430), hex(0x7a121c));
    cairo_fill(cr);
    roundedRect(cr, -w / 2 + 8, -h / 2 + 8, w - 16, h - 16, 3);
    cairo_set_line_width(cr, 1);
    setColor(cr, hex(0xf6dfb0), 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 1, 1.25);
    circle(cr, 0, 0, w * 0.2);
    cairo_restore(cr);
    setColor(cr, hex(0x5a0c12));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setColor(cr, hex(0xe8c060));
    cairo_stroke(cr);
    cairo_new_path(cr);
    suitPath(cr, 1, 0, 0, w * 0.24);
    setColor(cr, hex(0xe8c060));
    cairo_fill(cr);
    cairo_restore(cr);
}

double ease(double t) {
    return t * t * (3 - 2 * t);
}

struct Pose {
    double x, y, angle;
};

}  // namespace

void shuffle(cairo_t* cr, double w, double h, const Args& args) {
    // "card:<i>" is the main animation, "poker:<k>:<i>" its variants k = 1..5.
    int variant = 0, frame = kRestFrame;
    if (!args.empty() && args[0] == "poker") {
        variant = args.size() > 1 ? std::clamp(toInt(args[1], 1), 1, 5) : 1;
        frame = args.size() > 2 ? toInt(args[2], kRestFrame) : kRestFrame;
    } else if (args.size() > 1) {
        frame = toInt(args[1], kRestFrame);
    }
    double p = 0;
    if (frame >= kLoopFirst && frame <= kLoopLast) {
        int loop = kLoopLast - kLoopFirst + 1;
        p = ((frame - kRestFrame + loop) % loop) / static_cast<double>(loop);
    }
    const double cx = w / 2, cy = h / 2 + 4;
    const double spread = 46 + variant * 4, tilt = (9 + variant * 2) * kPi / 180;
    const double thickX = -0.35, thickY = -0.7;  // each card a little up and left
    Lcg rnd(101 + variant);
    Pose jitter[kCards];
    for (Pose& j : jitter)
        j = {(rnd.unit() - 0.5) * 10, (rnd.unit() - 0.5) * 6, (rnd.unit() - 0.5) * 0.2};

    auto halfPose = [&](int side, int level, double t) {  // side -1 left, +1 right
        return Pose{cx + side * spread * t + level * thickX, cy + level * thickY - 8 * t,
                    side * tilt * t};
    };
    // Each variant's squared deck lies at its own slight angle, so their rest frames differ.
    const double restAngle = variant == 0 ? 0 : (variant - 3) * 0.05;
    auto pilePose = [&](int level, double loose) {
        return Pose{cx + level * thickX + jitter[level].x * loose,
                    cy + level * thickY + jitter[level].y * loose,
                    restAngle + jitter[level].angle * loose};
    };
    auto drawPose = [&](const Pose& q, bool full, bool shadow) {
        backAt(cr, q.x, q.y, q.angle, full, shadow);
    };
    cairo_set_tolerance(cr, 0.25);  // coarser curves: many cards per frame, none of them large

    const int half = kCards / 2;
    if (p < 0.12 || p >= 0.92) {  // squared deck
        for (int i = 0; i < kCards; ++i) drawPose(pilePose(i, 0), i == kCards - 1, i == 0);
    } else if (p < 0.3) {  // splitting
        double t = ease((p - 0.12) / 0.18);
        for (int i = 0; i < half; ++i) drawPose(halfPose(-1, i, t), i == half - 1, i == 0);
        for (int i = 0; i < half; ++i) drawPose(halfPose(1, i, t), i == half - 1, i == 0);
    } else if (p < 0.72) {  // riffling: cards fall alternately onto the middle pile
        double t = (p - 0.3) / 0.42 * kCards;
        int dropped = std::min(kCards, static_cast<int>(t));
        double frac = t - dropped;
        // Cards taken so far, the one in the air included; the left half gives the even ones.
        int taken = std::min(kCards, dropped + 1);
        int leftLeft = half - (taken + 1) / 2, rightLeft = half - taken / 2;
        for (int i = 0; i < leftLeft; ++i) drawPose(halfPose(-1, i, 1), i == leftLeft - 1, i == 0);
        for (int i = 0; i < rightLeft; ++i) drawPose(halfPose(1, i, 1), i == rightLeft - 1, i == 0);
        for (int i = 0; i < dropped; ++i) drawPose(pilePose(i, 1), i >= dropped - 2, i == 0);
        if (dropped < kCards) {  // the card in the air
            int side = dropped % 2 == 0 ? -1 : 1;
            int level = side < 0 ? leftLeft : rightLeft;
            Pose from = halfPose(side, level, 1), to = pilePose(dropped, 1);
            double e = ease(frac);
            drawPose(
                {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e - 8 * std::sin(e * kPi),
                 from.angle + (to.angle - from.angle) * e},
                true, true);
        }
    } else {  // squaring up
        double loose = 1 - ease((p - 0.72) / 0.2);
        for (int i = 0; i < kCards; ++i) drawPose(pilePose(i, loose), i >= kCards - 2, i == 0);
    }
}

}  // namespace assetgen::art
