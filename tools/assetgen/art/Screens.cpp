// Full-screen pictures: the splash, the home and map backgrounds and the help pages.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

// Paints each picture from back to front on the cairo context it is given, so whatever is drawn
// later covers what came before. Cards, chips, panels and buttons are requested by an art string
// through drawNested, which places them in a given box; cloth, gradients and suits are painted
// directly. The context carries the path, colour, font and transform from step to step, so a font
// must be set before text is measured and a path built before it is filled. The help painter
// either hands over to the first-play overlay or fits a text from a constant table to its page.
void vignette(cairo_t* cr, double w, double h, double alpha) {
    cairo_rectangle(cr, 0, 0, w, h);
    // Black at both ends, only the opacity changes. At 800 x 480 the centre is clear out to radius
    // 168 and full strength lies at 520; the corners, 466 away, get about 0.85 of alpha.
    setRadial(cr, w / 2, h / 2, h * 0.35, w * 0.65, {0, 0, 0}, {0, 0, 0}, 0, alpha);
    cairo_fill(cr);
}

// A card drawn centred at (x,y), turned by `angle` radians.
void cardAt(cairo_t* cr, const std::string& art, double x, double y, double angle, double scale) {
    cairo_save(cr);
    // Move, turn, then scale: the card can then be drawn in its own 146 x 198 units around the
    // origin, and it turns about its centre.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    softShadow(
        cr, [&] { roundedRect(cr, -73, -99, 146, 198, 11); }, 3, 5, 5, 0.45);
    drawNested(cr, -73, -99, 146, 198, art);
    cairo_restore(cr);
}

// A pile of chips seen from above, each one a little higher than the one below.
void chipPile(cairo_t* cr, double x, double y, int value, int count, double size) {
    // Bottom chip first, so each later one covers most of the chip below it.
    for (int i = 0; i < count; ++i) {
        // With size 77 each chip rises 6.93, so the sixth chip of a pile at y 400 is centred at
        // 365.35.
        double yy = y - i * size * 0.09;
        softShadow(
            cr, [&] { circle(cr, x, yy + 1, size / 2 - 1); }, 0, 1, 1.5, 0.35);
        drawNested(cr, x - size / 2, yy - size / 2, size, size, "chip:" + std::to_string(value));
    }
}

struct HelpPage {
    const char* title;
    // A newline ends a paragraph and earns a new bullet; breaks between the adjoining literals do
    // not show in the text.
    const char* body;
};

// The order here is the page order, and the page count is taken from the array's size, so a new
// entry also changes the printed total.
const HelpPage kHelpPages[] = {
    {"HOW TO PLAY",
     "Beat the dealer by finishing closer to 21 without going over.\n"
     "Tap your chips to bet, then tap DEAL. You and the dealer get two cards each; one of "
     "the dealer's cards stays face down.\n"
     "Cards 2 to 10 count their number; jacks, queens and kings count 10; an ace counts 11, "
     "or 1 when 11 would take the hand over 21.\n"
     "An ace and a ten-value card as your first two cards is a Blackjack."},
    {"YOUR MOVES",
     "HIT (tap the table): take another card. Over 21 is bust and loses at once.\n"
     "STAND (tap your cards): keep your hand; the dealer plays.\n"
     "DOUBLE: double your bet and take exactly one more card.\n"
     "SPLIT: split a pair into two hands, each with its own bet.\n"
     "INSURANCE: when the dealer shows an ace, bet half your stake that the dealer has "
     "Blackjack."},
    {"PAYOUTS AND CASINOS",
     "Blackjack pays 3 to 2, a win pays 1 to 1 and insurance pays 2 to 1. A tie is a push: "
     "your bet comes back.\n"
     "The dealer must stand on 17 and draw to 16.\n"
     "Seven casinos, from The Mirage to Bellagio, open as your chips grow; each has a "
     "higher minimum bet.\n"
     "Free chips arrive every hour.\n"
     "Training starts you with 5 chips and a hint for every decision: reach 20 chips to "
     "win the run; with no chips left it is lost."},
};

// The first-play tips shown over the table until the first touch.
void tipOverlay(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, {0, 0, 0}, 0.62);
    cairo_fill(cr);
    // The smaller ratio keeps the whole panel in view. At 800 x 480 the scale is 1 and the panel
    // is 600 x 400 at (100, 40).
    const double s = std::min(w / 800, h / 480);
    const double pw = 600 * s, ph = 400 * s, px = (w - pw) / 2, py = (h - ph) / 2;
    drawNested(cr, px, py, pw, ph, "panel:dark");
    setFont(cr, Face::SerifBold, 30 * s);
    textCentred(cr, "HOW TO PLAY", w / 2, py + 42 * s, hex(0xf5c431));
    // Each control as the table shows it, and what to touch.
    struct Tip {
        const char* art;
        const char* text;
    } tips[] = {{"chip:25", "Tap your chips to place a bet"},
                {"button:gold:normal:DEAL", "Tap DEAL to deal the cards"},
                {"instruction:green:HIT:TAP_THE_TABLE", "Tap the table to hit: one more card"},
                {"instruction:red:STAND:TAP_YOUR_CARDS", "Tap your cards to stand"},
                {"button:blue:normal:DOUBLE", "Tap DOUBLE, SPLIT or INSURANCE"},
                {"icon:achievements:normal", "Get closer to 21 than the dealer"}};
    // The bound must match the number of tips above.
    for (int k = 0; k < 6; ++k) {
        // Rows are 46 apart and their art 40 high, which leaves a gap of 6. The last row is
        // centred at 322 and ends at 342, above the closing line at 370.
        double y = py + (92 + k * 46) * s;
        drawNested(cr, px + 28 * s, y - 20 * s, 110 * s, 40 * s, tips[k].art);
        setFont(cr, Face::SansBold, 19 * s);
        setColor(cr, hex(0xffffff));
        // Centring on the height of a capital gives every row the same baseline offset, whatever
        // letters its text holds.
        Extents cap = measure(cr, "H");
        cairo_move_to(cr, px + 156 * s, y + cap.height / 2);
        cairo_show_text(cr, tips[k].text);
    }
    setFont(cr, Face::SansBold, 18 * s);
    textCentred(cr, "TOUCH ANYWHERE TO START", w / 2, py + ph - 30 * s, hex(0xffe98a));
}

}  // namespace

void splash(cairo_t* cr, double w, double h, const Args&) {
    tableCloth(cr, w, h, 1);
    // A spotlight from above.
    cairo_rectangle(cr, 0, 0, w, h);
    setRadial(cr, w / 2, h * 0.3, 10, w * 0.55, {1, 1, 0.85}, {1, 1, 0.85}, 0.22, 0);
    cairo_fill(cr);
    // Darkened before the chips, cards and title are drawn, so those keep their full brightness.
    vignette(cr, w, h, 0.6);
    chipPile(cr, 160, 400, 100, 6, 77);
    chipPile(cr, 235, 420, 25, 4, 77);
    chipPile(cr, 570, 420, 500, 5, 77);
    chipPile(cr, 645, 400, 5, 7, 77);
    // The cards and the title box are centred on x = 400 by fixed numbers while the suits below
    // follow w / 2, so they line up at a width of 800.
    cardAt(cr, "card:spade:1", 352, 320, -0.2, 0.95);
    cardAt(cr, "card:heart:13", 448, 320, 0.2, 0.95);
    drawNested(cr, 80, 40, 640, 150, "word:gold:BLACKJACK");
    setFont(cr, Face::SansBold, 22);
    for (int s = 0; s < 4; ++s) {
        cairo_new_path(cr);
        // The offsets come to -60, -20, 20 and 60, a row centred on the picture.
        suitPath(cr, s, w / 2 + (s - 1.5) * 40, 188, 24);
        setColor(cr, suitIsRed(s) ? hex(0xe83040) : hex(0x101010));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xf5d36a));
        cairo_stroke(cr);
    }
}

void homebg(cairo_t* cr, double w, double h, const Args&) {
    cairo_rectangle(cr, 0, 0, w, h);
    setRadial(cr, w / 2, h * 0.35, 20, w * 0.7, hex(0x9a1422), hex(0x2a0306));
    cairo_fill(cr);
    // Damask of faint suits.
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 15; ++col) {
            // Odd rows shift by half a column. The last suits sit at x 840 or 870 and y 480,
            // enough to cover 800 x 480.
            double x = col * 60 + (row % 2) * 30, y = row * 60;
            cairo_new_path(cr);
            suitPath(cr, (row + col) % 4, x, y, 22);
            setColor(cr, hex(0xffd0a0), 0.06);
            cairo_fill(cr);
        }
    }
    cairo_set_source(cr, grainPattern());
    cairo_paint_with_alpha(cr, 0.35);
    // The edge of a table across the bottom.
    cairo_save(cr);
    // The centre lies 150 below the picture and the radius is 270, so the top of the arc is at h -
    // 120, where the gold gradient starts.
    cairo_translate(cr, w / 2, h + 150);
    cairo_scale(cr, 1.6, 1);
    circle(cr, 0, 0, 270);
    // The path keeps its stretched shape after the restore, while the gradient set next is
    // measured in plain picture coordinates.
    cairo_restore(cr);
    setGold(cr, h - 120, h - 100);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h + 150);
    cairo_scale(cr, 1.6, 1);
    // A radius 8 smaller leaves the gold showing as a rim, 8 thick at the top and wider towards
    // the sides because of the stretch.
    circle(cr, 0, 0, 262);
    cairo_restore(cr);
    setRadial(cr, w / 2, h + 40, 20, 380, hex(0x1a8a44), hex(0x084020));
    cairo_fill(cr);
    vignette(cr, w, h, 0.55);
}

void mapbg(cairo_t* cr, double w, double h, const Args&) {
    cairo_rectangle(cr, 0, 0, w, h);
    setVertical(cr, 0, h, hex(0x0e1c3a), hex(0x16294e));
    cairo_fill(cr);
    // City blocks between streets, with a few parks and lit windows.
    Lcg rnd(2024);
    for (double y = 10; y < h; y += 70) {
        for (double x = 10; x < w; x += 90) {
            // Blocks are 50 to 80 by 40 to 60 in cells of 90 x 70, so streets stay at least 10
            // wide. Everything random here draws on one generator: one draw more or less changes
            // all that follows.
            double bw = 50 + rnd.unit() * 30, bh = 40 + rnd.unit() * 20;
            roundedRect(cr, x, y, bw, bh, 4);
            bool park = rnd.unit() < 0.18;
            setColor(cr, park ? hex(0x1c4a34) : hex(0x1d2f55), 0.9);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1);
            setColor(cr, park ? hex(0x2f6a4a) : hex(0x2c4474), 0.8);
            cairo_stroke(cr);
            if (park) {  // trees
                for (int k = 0; k < 7; ++k) {
                    // Centres keep 8 from the block's edge and radii stay within 6, so no tree
                    // reaches the street.
                    circle(cr, x + 8 + rnd.unit() * (bw - 16), y + 8 + rnd.unit() * (bh - 16),
                           3 + rnd.unit() * 3);
                }
                setColor(cr, hex(0x2e7a4c), 0.9);
                cairo_fill(cr);
                continue;
            }
            for (int k = 0; k < 6; ++k) {
                cairo_rectangle(cr, x + 6 + rnd.unit() * (bw - 14), y + 6 + rnd.unit() * (bh - 12),
                                3, 3);
            }
            setColor(cr, hex(0xffd88a), 0.35);
            // One fill for all six windows, so overlapping ones do not add up to a brighter spot.
            cairo_fill(cr);
        }
    }
    // A river, over the blocks, across the lower left.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, 300);
    cairo_curve_to(cr, 150, 280, 220, 420, 380, 490);
    cairo_set_line_width(cr, 38);
    setColor(cr, hex(0x2c6aa8), 0.5);
    // The wider, paler stroke goes first and keeps the path; the 30 wide stroke over it leaves 4
    // of bank on each side.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 30);
    setColor(cr, hex(0x1f4f8a), 0.9);
    cairo_stroke(cr);
    cairo_set_source(cr, grainPattern());
    cairo_paint_with_alpha(cr, 0.3);
    // Neon glows of the strip.
    const uint32_t glows[] = {0xff3aa0, 0x3ad8ff, 0xffc83a, 0x8a5aff};
    for (int i = 0; i < 7; ++i) {
        double x = 60 + rnd.unit() * (w - 120), y = 40 + rnd.unit() * (h - 80);
        circle(cr, x, y, 90);
        // The glow fades to nothing exactly at the circle's radius, so no rim shows.
        setRadial(cr, x, y, 0, 90, hex(glows[i % 4]), hex(glows[i % 4]), 0.16, 0);
        cairo_fill(cr);
    }
    vignette(cr, w, h, 0.55);
}

void helppage(cairo_t* cr, double w, double h, const Args& args) {
    int i = args.empty() ? 1 : toInt(args[0], 1);
    if (i == 0) {
        tipOverlay(cr, w, h);
        // No page panel is painted here, so the overlay's dimming is all that covers the area
        // around its own panel.
        return;
    }
    const int count = sizeof(kHelpPages) / sizeof(kHelpPages[0]);
    // Pages count from 1 and wrap round: with three pages, 4 gives index 0, the first page again.
    const HelpPage& page = kHelpPages[(i - 1) % count];
    const double s = std::min(w / 760, h / 480);  // the layout is made for 760 x 480
    drawNested(cr, 0, 0, w, h, "panel:light");
    setFont(cr, Face::SerifBold, 34 * s);
    textCentred(cr, page.title, w / 2, 58 * s, hex(0x7a1018));
    // The suits flank the title, clear of the corner the screen's back button takes.
    const double flank = measure(cr, page.title).width / 2 + 36 * s;
    for (int side = 0; side < 2; ++side) {
        cairo_new_path(cr);
        suitPath(cr, side ? 0 : 1, w / 2 + (side ? flank : -flank), 58 * s, 30 * s);
        setColor(cr, side ? hex(0xc8102e) : hex(0x161616));
        cairo_fill(cr);
    }
    cairo_move_to(cr, 44 * s, 92 * s);
    cairo_line_to(cr, w - 44 * s, 92 * s);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0xb09060));
    cairo_stroke(cr);
    // One paragraph per line of the text, each behind a suit bullet, in the largest type
    // that leaves room for the page number. The right margin is wide enough for the screen's
    // version label, which stays put while the pages scroll under it.
    std::vector<std::string> paras = split(page.body, '\n');
    const double top = 140 * s, bottom = h - 56 * s, left = 80 * s, width = w - 160 * s;
    double size = 23 * s;
    // Measuring and drawing share this code so that both break lines alike. It captures size by
    // reference, so each call uses the current value.
    auto layout = [&](bool show) {
        double y = top;
        for (size_t k = 0; k < paras.size(); ++k) {
            if (show) {
                cairo_new_path(cr);
                suitPath(cr, k % 4, left - 20 * s, y - size * 0.35, size * 0.6);
                setColor(cr, suitIsRed(k % 4) ? hex(0xc8102e) : hex(0x161616));
                cairo_fill(cr);
            }
            // Needed when only measuring too, since the line breaks depend on the type size.
            setFont(cr, Face::Sans, size);
            setColor(cr, hex(0x2a2118));
            y = paragraph(cr, paras[k], left, y, width, size * 1.4, show) + size * 0.45;
        }
        // Takes off the line step of 1.4 and the paragraph gap of 0.45 added after the last line;
        // change either and this sum must follow.
        return y - size * 1.85;  // the last baseline
    };
    while (size > 10 * s && layout(false) > bottom) size *= 0.94;
    layout(true);
    setFont(cr, Face::Sans, 14 * s);
    // Uses the wrapped index, so a request for page 5 of three prints "2 / 3".
    std::string num = std::to_string((i - 1) % count + 1) + " / " + std::to_string(count);
    textCentred(cr, num, w / 2, h - 30 * s, hex(0x8a7050));
}

}  // namespace assetgen::art
