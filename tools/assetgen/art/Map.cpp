// The casino map: buildings, pins, roads, name plates, the lock panel and the unlock pop-up.
#include <algorithm>
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

int casinoArg(const Args& args) {
    int n = args.empty() ? 1 : toInt(args[0], 1);
    return (n >= 1 && n <= 7) ? n : 1;
}

// A block with rows of lit windows.
void tower(cairo_t* cr, double x, double y, double w, double h, Rgb wall, Rgb lit, int cols,
           double rowH = 7) {
    cairo_rectangle(cr, x, y, w, h);
    setLinear(cr, x, 0, x + w, 0, lighter(wall, 0.2), darker(wall, 0.3));
    cairo_fill(cr);
    double cw = w / cols;
    Lcg rnd(static_cast<uint32_t>(x * 31 + y * 7 + w));
    for (double yy = y + 4; yy + rowH * 0.55 < y + h - 2; yy += rowH) {
        for (int c = 0; c < cols; ++c) {
            cairo_rectangle(cr, x + c * cw + cw * 0.25, yy, cw * 0.5, rowH * 0.5);
            setColor(cr, lit, rnd.unit() < 0.8 ? 0.95 : 0.35);
            cairo_fill(cr);
        }
    }
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, darker(wall, 0.6), 0.8);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void palm(cairo_t* cr, double x, double y, double s) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + s * 0.1, y - s * 0.5, x + s * 0.05, y - s * 0.8, x + s * 0.15, y - s);
    cairo_set_line_width(cr, s * 0.09);
    setColor(cr, hex(0x7a4a1e));
    cairo_stroke(cr);
    double tx = x + s * 0.15, ty = y - s;
    for (int i = 0; i < 6; ++i) {
        double a = -kPi / 2 + (i - 2.5) * 0.55;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + std::cos(a) * s * 0.3, ty + std::sin(a) * s * 0.3 - s * 0.1,
                       tx + std::cos(a) * s * 0.5, ty + std::sin(a) * s * 0.2,
                       tx + std::cos(a) * s * 0.55, ty + std::sin(a) * s * 0.2 + s * 0.2);
    }
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0x2e9a3a));
    cairo_stroke(cr);
}

// Buildings are drawn on the casino picture's 160 x 120 grid.
constexpr double kW = 160, kH = 120;

void ground(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, kW / 2, kH - 8);
    cairo_scale(cr, 1, 0.16);
    circle(cr, 0, 0, kW * 0.46);
    cairo_restore(cr);
    setRadial(cr, kW / 2, kH - 8, 0, kW * 0.46, {0, 0, 0}, {0, 0, 0}, 0.5, 0);
    cairo_fill(cr);
}

void mirage(cairo_t* cr) {
    Rgb wall = hex(0xe9dcc0), lit = hex(0xffd25a);
    tower(cr, 52, 24, 56, kH - 32, wall, lit, 5);
    tower(cr, 30, 46, 24, kH - 54, darker(wall, 0.1), lit, 2);
    tower(cr, 106, 46, 24, kH - 54, darker(wall, 0.1), lit, 2);
    // Volcano with a glow.
    cairo_new_path(cr);
    cairo_move_to(cr, 108, kH - 8);
    cairo_line_to(cr, 128, kH - 40);
    cairo_line_to(cr, 138, kH - 40);
    cairo_line_to(cr, 158, kH - 8);
    cairo_close_path(cr);
    setVertical(cr, kH - 40, kH - 8, hex(0x6a3a20), hex(0x2a160a));
    cairo_fill(cr);
    circle(cr, 133, kH - 44, 10);
    setRadial(cr, 133, kH - 44, 0, 10, hex(0xffa020), hex(0xff4000), 0.95, 0);
    cairo_fill(cr);
    palm(cr, 16, kH - 8, 42);
    palm(cr, 34, kH - 8, 30);
}

void caesars(cairo_t* cr) {
    Rgb marble = hex(0xf2efe6);
    tower(cr, 96, 14, 40, kH - 22, hex(0xdcd6c8), hex(0xffd98a), 3);
    // Temple front.
    double bx = 18, by = 56, bw = 92, bh = kH - 64;
    cairo_rectangle(cr, bx, by, bw, bh);
    setVertical(cr, by, by + bh, marble, hex(0xc8c0ae));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double x = bx + 6 + i * (bw - 12) / 5.0;
        cairo_rectangle(cr, x - 3, by + 8, 6, bh - 12);
        setLinear(cr, x - 3, 0, x + 3, 0, hex(0xffffff), hex(0xb8b0a0));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, bx - 4, by + bh - 5, bw + 8, 5);
    setColor(cr, hex(0xb8b0a0));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 6, by + 8);
    cairo_line_to(cr, bx + bw / 2, by - 14);
    cairo_line_to(cr, bx + bw + 6, by + 8);
    cairo_close_path(cr);
    setVertical(cr, by - 14, by + 8, hex(0xffffff), hex(0xd8d0c0));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x8a8070));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Dome above the hall.
    cairo_new_path(cr);
    cairo_arc(cr, bx + bw / 2, by - 12, 16, kPi, 2 * kPi);
    cairo_close_path(cr);
    setVertical(cr, by - 28, by - 12, hex(0x8ab4e8), hex(0x2a5aa8));
    cairo_fill(cr);
    setGold(cr, by - 34, by - 26);
    cairo_rectangle(cr, bx + bw / 2 - 1.5, by - 36, 3, 8);
    cairo_fill(cr);
}

void treasure(cairo_t* cr) {
    tower(cr, 84, 16, 48, kH - 40, hex(0xe8c890), hex(0xfff0b0), 4);
    // Water.
    cairo_rectangle(cr, 6, kH - 26, kW - 12, 18);
    setVertical(cr, kH - 26, kH - 8, hex(0x2a7ac8), hex(0x0c3a78));
    cairo_fill(cr);
    // Ship.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, kH - 40);
    cairo_line_to(cr, 92, kH - 40);
    cairo_line_to(cr, 84, kH - 22);
    cairo_line_to(cr, 22, kH - 22);
    cairo_close_path(cr);
    setVertical(cr, kH - 40, kH - 22, hex(0x8a5228), hex(0x4a2a10));
    cairo_fill(cr);
    for (int m = 0; m < 2; ++m) {
        double mx = 38 + m * 30;
        cairo_rectangle(cr, mx - 1.5, 26 + m * 6, 3, kH - 66 - m * 6);
        setColor(cr, hex(0x5a3414));
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, mx - 14, 34 + m * 6);
        cairo_curve_to(cr, mx - 6, 38 + m * 6, mx + 6, 38 + m * 6, mx + 14, 34 + m * 6);
        cairo_line_to(cr, mx + 16, kH - 48);
        cairo_curve_to(cr, mx + 6, kH - 44, mx - 6, kH - 44, mx - 16, kH - 48);
        cairo_close_path(cr);
        setVertical(cr, 34, kH - 44, hex(0xfff8e8), hex(0xd8ccb0));
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 38, 18, 14, 9);
    setColor(cr, hex(0x111111));
    cairo_fill(cr);
    circle(cr, 45, 22, 2.4);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
}

void hardrock(cairo_t* cr) {
    tower(cr, 30, 30, 90, kH - 38, hex(0x3a2a48), hex(0xd89cff), 7);
    // Guitar leaning on the building.
    cairo_save(cr);
    cairo_translate(cr, 118, kH - 30);
    cairo_rotate(cr, -0.5);
    cairo_rectangle(cr, -3, -82, 6, 60);
    setColor(cr, hex(0x4a2a10));
    cairo_fill(cr);
    roundedRect(cr, -6, -92, 12, 14, 3);
    setColor(cr, hex(0x2a1a0a));
    cairo_fill(cr);
    cairo_new_path(cr);
    circle(cr, 0, -14, 17);
    circle(cr, 0, -34, 12);
    setVertical(cr, -46, 4, hex(0xff5a3a), hex(0xa01a10));
    cairo_fill(cr);
    circle(cr, 0, -24, 5);
    setColor(cr, hex(0x1a0a05));
    cairo_fill(cr);
    cairo_restore(cr);
    // Neon band.
    roundedRect(cr, 36, 18, 78, 14, 4);
    setColor(cr, hex(0x120818));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xff4ad8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    setFont(cr, Face::SansBold, 10);
    textCentred(cr, "ROCK", 75, 25, hex(0xff9af0));
}

void mandalay(cairo_t* cr) {
    Rgb gold = hex(0xd8a838), lit = hex(0xfff0a8);
    tower(cr, 60, 10, 40, kH - 18, gold, lit, 4, 6);
    tower(cr, 28, 30, 34, kH - 38, darker(gold, 0.12), lit, 3, 6);
    tower(cr, 98, 30, 34, kH - 38, darker(gold, 0.12), lit, 3, 6);
    cairo_rectangle(cr, 62, 6, 36, 5);
    setGold(cr, 6, 11);
    cairo_fill(cr);
    palm(cr, 142, kH - 8, 30);
}

void palms(cairo_t* cr) {
    tower(cr, 44, 22, 72, kH - 30, hex(0xe88a3a), hex(0xfff0c0), 6);
    palm(cr, 76, 24, 22);
    palm(cr, 18, kH - 8, 38);
    palm(cr, 138, kH - 8, 34);
}

void bellagio(cairo_t* cr) {
    // Stepped Italianate wings around a tall centre, each with a tiled cap.
    Rgb wall = hex(0xf0e2c8), lit = hex(0xffd88a);
    const double wings[][3] = {
        {14, 16, 54}, {130, 16, 54}, {30, 26, 36}, {104, 26, 36}, {56, 48, 18}};
    for (const auto& wing : wings) {
        double x = wing[0], ww = wing[1], top = wing[2];
        tower(cr, x, top, ww, kH - 30 - top, darker(wall, (60 - top) / 300), lit, ww > 20 ? 5 : 2,
              6);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2, top);
        cairo_line_to(cr, x + ww / 2, top - 5);
        cairo_line_to(cr, x + ww + 2, top);
        cairo_close_path(cr);
        setColor(cr, hex(0xb5562e));
        cairo_fill(cr);
    }
    // Lake with fountain jets.
    cairo_rectangle(cr, 8, kH - 30, kW - 16, 22);
    setVertical(cr, kH - 30, kH - 8, hex(0x3a8ad8), hex(0x0c3a78));
    cairo_fill(cr);
    // Fountain jets fading at the top, with mist where they fall back.
    for (int j = 0; j < 9; ++j) {
        double x = 22 + j * 14.5, top = kH - 52 - (j % 2 ? 0 : 14) - (j == 4 ? 10 : 0);
        cairo_move_to(cr, x, kH - 20);
        cairo_curve_to(cr, x - 1, top + 10, x + 1, top + 4, x, top);
        cairo_set_line_width(cr, 1.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setVertical(cr, top, kH - 20, hex(0xffffff), hex(0xd8f0ff), 0.2, 0.95);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, kW / 2, kH - 22);
    cairo_scale(cr, 1, 0.12);
    circle(cr, 0, 0, 66);
    cairo_restore(cr);
    setColor(cr, hex(0xffffff), 0.45);
    cairo_fill(cr);
}

}  // namespace

void casino(cairo_t* cr, double, double, const Args& args) {
    ground(cr);
    switch (casinoArg(args)) {
        case 1:
            mirage(cr);
            break;
        case 2:
            caesars(cr);
            break;
        case 3:
            treasure(cr);
            break;
        case 4:
            hardrock(cr);
            break;
        case 5:
            mandalay(cr);
            break;
        case 6:
            palms(cr);
            break;
        default:
            bellagio(cr);
            break;
    }
}

void marker(cairo_t* cr, double w, double h, const Args&) {
    const double cx = w / 2, r = w * 0.4, cy = r + 2;
    cairo_save(cr);
    cairo_translate(cr, cx, h - 4);
    cairo_scale(cr, 1, 0.3);
    circle(cr, 0, 0, w * 0.28);
    cairo_restore(cr);
    setRadial(cr, cx, h - 4, 0, w * 0.28, {0, 0, 0}, {0, 0, 0}, 0.5, 0);
    cairo_fill(cr);
    auto pin = [&] {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, kPi * 0.8, kPi * 2.2);
        cairo_line_to(cr, cx, h - 4);
        cairo_close_path(cr);
    };
    pin();
    setLinear(cr, cx - r, cy - r, cx + r, cy + r, hex(0xff5a4a), hex(0x9a1010));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x5a0808));
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.45);
    setColor(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_new_path(cr);
    suitPath(cr, 1, cx, cy, r * 0.55);
    setColor(cr, hex(0x1a1a1a));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.35, cy - r * 0.45);
    cairo_scale(cr, 1, 0.6);
    circle(cr, 0, 0, r * 0.3);
    cairo_restore(cr);
    setColor(cr, {1, 1, 1}, 0.45);
    cairo_fill(cr);
}

void road(cairo_t* cr, double w, double h, const Args& args) {
    bool open = !args.empty() && args[0] == "solid";
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2 - 0.5);
    setVertical(cr, 0, h, hex(0x4a4e56), hex(0x2a2d33));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColor(cr, open ? hex(0xf0c040) : hex(0x777c86));
    cairo_stroke(cr);
    cairo_move_to(cr, h / 2, h / 2);
    cairo_line_to(cr, w - h / 2, h / 2);
    cairo_set_line_width(cr, std::max(1.5, h * 0.14));
    if (open) {
        setColor(cr, hex(0xffd24a));
    } else {
        double dash[] = {h * 0.5, h * 0.4};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, hex(0xe8e8e8), 0.8);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// A casino's name plate ("nameplate:N"); "nameplate:N:locked" is the grey plate of a casino
// not yet open, in the same type.
void nameplate(cairo_t* cr, double w, double h, const Args& args) {
    const CasinoTheme& t = casinoTheme(casinoArg(args));
    const bool locked = args.size() > 1 && args[1] == "locked";
    const double r = h * 0.3;
    softShadow(
        cr, [&] { roundedRect(cr, 2, 2, w - 4, h - 5, r); }, 0, 2, 2, 0.45);
    roundedRect(cr, 2, 2, w - 4, h - 5, r);
    if (locked) {
        setVertical(cr, 2, h - 3, hex(0xb4bcc6), hex(0x6e7782));
    } else {
        setGold(cr, 2, h - 3);
    }
    cairo_fill(cr);
    roundedRect(cr, 5, 5, w - 10, h - 11, r - 2);
    Rgb c = locked ? hex(0x4b535e) : t.felt.r + t.felt.g + t.felt.b < 0.2 ? hex(0x2a2a2a) : t.felt;
    setVertical(cr, 5, h - 6, lighter(c, 0.2), darker(c, 0.35));
    cairo_fill(cr);
    roundedRect(cr, 7, 6, w - 14, (h - 12) * 0.42, r - 3);
    setVertical(cr, 6, h / 2, {1, 1, 1}, {1, 1, 1}, 0.25, 0.02);
    cairo_fill(cr);
    // Every plate of a size shares one type size, the largest the longest name allows: the
    // names read as one set on the map.
    double size = 26;
    for (int casino = 1; casino <= 7; ++casino) {
        size = std::min(size, fitSize(cr, Face::SerifBold, casinoTheme(casino).name, w - 24,
                                      (h - 11) * 0.52, 26));
    }
    setFont(cr, Face::SerifBold, size);
    textCentred(cr, t.name, w / 2, 5 + (h - 11) / 2, locked ? hex(0xffffff) : hex(0xfff4c8), 1.0,
                2.5, darker(c, 0.6));
}

void lockpanel(cairo_t* cr, double w, double h, const Args&) {
    drawNested(cr, 0, 0, w, h, "panel:dark");
    // The padlock sits right of centre in the upper half: the casino's picture goes to its
    // left, the name above and the chips needed below.
    const double s = std::min(w, h) * 0.17, cx = w * 0.7, top = h * 0.36 - s * 1.1;
    cairo_new_path(cr);
    cairo_arc(cr, cx, top + s * 0.65, s * 0.55, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.55, top + s * 1.1);
    cairo_move_to(cr, cx - s * 0.55, top + s * 1.1);
    cairo_line_to(cr, cx - s * 0.55, top + s * 0.65);
    cairo_set_line_width(cr, s * 0.22);
    setVertical(cr, top, top + s, hex(0xe8e8e8), hex(0x8a8a8a));
    cairo_stroke(cr);
    roundedRect(cr, cx - s * 0.85, top + s * 1.0, s * 1.7, s * 1.25, s * 0.18);
    setGold(cr, top + s, top + s * 2.25);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x6b4a10));
    cairo_stroke(cr);
    circle(cr, cx, top + s * 1.5, s * 0.16);
    setColor(cr, hex(0x2a1a04));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.06, top + s * 1.5, s * 0.12, s * 0.4);
    cairo_fill(cr);
}

void unlock(cairo_t* cr, double w, double h, const Args& args) {
    std::string n = std::to_string(casinoArg(args));
    const double s = std::min(w / 460, h / 300);  // the layout is made for 460 x 300
    drawNested(cr, w * 0.05, 20 * s, w * 0.9, h - 28 * s, "panel:gold");
    drawNested(cr, w / 2 - 160 * s, 14 * s, 320 * s, 220 * s, "unlockshine");
    drawNested(cr, w / 2 - 95 * s, 60 * s, 190 * s, 130 * s, "casino:" + n);
    drawNested(cr, w / 2 - 140 * s, 0, 280 * s, 66 * s, "word:gold:UNLOCKED!");
    drawNested(cr, w / 2 - 120 * s, 194 * s, 240 * s, 44 * s, "nameplate:" + n);
    // The caption of the minimum bet, which the game writes after it (from x = 258).
    const std::string caption = "MINIMUM BET $";
    setFont(cr, Face::SerifBold, 15 * s);
    const Extents ink = measure(cr, caption);
    textCentred(cr, caption, 252 * s - ink.width / 2, 262 * s, hex(0xfff2c0));
}

}  // namespace assetgen::art
