// Playing cards: faces with corner indices, pips and court figures, and the card back.
#include <cmath>
#include <string>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen::art {
namespace {
using namespace draw;

// These colours are initialised at start-up through hex(), which works from its argument alone, so
// the order in which source files are initialised does not matter.
const Rgb kRed = hex(0xc8102e);
const Rgb kBlack = hex(0x161616);
const Rgb kGoldInk = hex(0xe0ac2c);
const Rgb kSkin = hex(0xf6d3aa);

Rgb inkOf(int suit) {
    return suitIsRed(suit) ? kRed : kBlack;
}

// card() admits ranks 1 to 13, so the default branch serves 2 to 10, and "10" is the one label
// with two characters.
std::string rankText(int rank) {
    switch (rank) {
        case 1:
            return "A";
        case 11:
            return "J";
        case 12:
            return "Q";
        case 13:
            return "K";
        default:
            return std::to_string(rank);
    }
}

// The outline is inset by 0.75, half the 1.5 line width, so the outer edge of the border lands
// exactly on the w x h rectangle. roundedRect() appends to the current path, so the caller must
// arrive with an empty one.
void cardBlank(cairo_t* cr, double w, double h) {
    auto outline = [&] { roundedRect(cr, 0.75, 0.75, w - 1.5, h - 1.5, w * 0.075); };
    outline();
    setVertical(cr, 0, h, hex(0xffffff), hex(0xf2efe6));
    // Preserving the path lets the border below stroke the same outline that was just filled.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x8d8d8d));
    cairo_stroke(cr);
}

// A suit symbol filled with a slight sheen so it reads as printed ink, not flat vector.
void fillSuit(cairo_t* cr, int suit, double cx, double cy, double size) {
    // suitPath() only appends, so a leftover path would otherwise be filled along with the symbol.
    cairo_new_path(cr);
    suitPath(cr, suit, cx, cy, size);
    Rgb ink = inkOf(suit);
    // The gradient covers the symbol's own box, cy - size / 2 to cy + size / 2. It is fixed in the
    // coordinates in force here, so a symbol drawn under a half turn has its sheen turned as well.
    setVertical(cr, cy - size / 2, cy + size / 2, lighter(ink, 0.18), darker(ink, 0.12));
    cairo_fill(cr);
}

// Draws the index for the top left corner at fixed coordinates. card() calls it a second time
// under a half turn to get the bottom right one, so nothing here needs to know the card size.
void cornerIndex(cairo_t* cr, int suit, int rank) {
    std::string t = rankText(rank);
    Face face = rank == 10 ? Face::SansCond : Face::SerifBold;
    // fitSize() leaves the font at its measuring size of 100, so the fitted size has to be applied
    // by this outer setFont() before the text is drawn.
    setFont(cr, face, fitSize(cr, face, t, 27, 27, 30));
    textCentred(cr, t, 19, 22, inkOf(suit));
    fillSuit(cr, suit, 19, 48, 19);
}

// Pip positions in a unit box: column (0 left, 0.5 middle, 1 right) and row (0 top, 1 bottom).
struct Pip {
    double col, row;
};

// The default branch is the layout for ten and would also answer for any other rank, so callers
// must pass 2 to 10. Every layout except seven looks the same after a half turn; seven has a
// single extra pip at row .25.
std::vector<Pip> pipLayout(int rank) {
    const double third = 1.0 / 3, two = 2.0 / 3;
    switch (rank) {
        case 2:
            return {{.5, 0}, {.5, 1}};
        case 3:
            return {{.5, 0}, {.5, .5}, {.5, 1}};
        case 4:
            return {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        case 5:
            return {{0, 0}, {1, 0}, {.5, .5}, {0, 1}, {1, 1}};
        case 6:
            return {{0, 0}, {1, 0}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
        case 7:
            return {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {0, 1}, {1, 1}};
        case 8:
            return {{0, 0}, {1, 0}, {.5, .25}, {0, .5}, {1, .5}, {.5, .75}, {0, 1}, {1, 1}};
        case 9:
            return {{0, 0},   {1, 0},   {0, third}, {1, third}, {.5, .5},
                    {0, two}, {1, two}, {0, 1},     {1, 1}};
        default:
            return {{0, 0},   {1, 0},   {.5, 1.0 / 6}, {0, third}, {1, third},
                    {0, two}, {1, two}, {.5, 5.0 / 6}, {0, 1},     {1, 1}};
    }
}

void pips(cairo_t* cr, int suit, int rank) {
    // The pip box is centred on (73, 99), the same point that ace() and court() use, which is the
    // middle of a 146 x 198 card. For example, the pip {.5, .25} of a seven lands at x = 73, y =
    // 36 + 126 * .25 = 67.5.
    const double x0 = 50, x1 = 96, y0 = 36, y1 = 162;
    // Nine and ten have four rows in the outer columns, 126 / 3 = 42 units apart instead of the 63
    // of a three-row layout, so their pips are smaller.
    double size = rank >= 9 ? 29 : 32;
    for (const Pip& p : pipLayout(rank)) {
        double x = x0 + (x1 - x0) * p.col, y = y0 + (y1 - y0) * p.row;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The comparison is strict so that pips on the middle row stay upright. The origin has
        // already been moved to the pip, so the rotation turns it in place.
        if (p.row > 0.5) cairo_rotate(cr, kPi);  // lower pips are printed upside down
        fillSuit(cr, suit, 0, 0, size);
        cairo_restore(cr);
    }
}

void ace(cairo_t* cr, int suit) {
    // Suit 1 is the spade in the numbering set by suitIndex(). Its symbol is larger, yet its
    // height of 86 still fits inside the inner ring, which is 96 across.
    double size = suit == 1 ? 86 : 72;
    if (suit == 1) {  // the ace of spades carries an ornament
        cairo_new_path(cr);
        circle(cr, 73, 99, 52);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, kGoldInk);
        cairo_stroke(cr);
        circle(cr, 73, 99, 48);
        cairo_set_line_width(cr, 0.8);
        setColor(cr, kBlack, 0.6);
        cairo_stroke(cr);
    }
    fillSuit(cr, suit, 73, 99, size);
}

// Fills the current path and then outlines it in near-black. The final stroke consumes the path,
// so the next shape starts from an empty one.
void outlineFill(cairo_t* cr, Rgb fill, double lw = 1.0) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, lw);
    setColor(cr, kBlack, 0.85);
    cairo_stroke(cr);
}

// The upper half of a court figure in a 86 x 77 box; the card shows it twice, mirrored.
void courtHalf(cairo_t* cr, int suit, int rank) {
    bool red = suitIsRed(suit);
    // The robe takes red for red suits and blue for black ones, with the other colour as its trim,
    // so the two swap together.
    Rgb robe = red ? hex(0xc3262e) : hex(0x234a8c);
    Rgb robe2 = red ? hex(0x234a8c) : hex(0xc3262e);
    const double cx = 43;

    // Robe and shoulders.
    cairo_new_path(cr);
    // Shapes written with plain numbers mirror about cx = 43, so matching x values add up to 86,
    // such as 11 and 75. The robe runs down to y = 77, the edge where it meets the other half of
    // the card.
    cairo_move_to(cr, 11, 77);
    cairo_line_to(cr, 15, 63);
    cairo_curve_to(cr, 17, 57, 23, 54, cx - 12, 53);
    cairo_line_to(cr, cx + 12, 53);
    cairo_curve_to(cr, 63, 54, 69, 57, 71, 63);
    cairo_line_to(cr, 75, 77);
    cairo_close_path(cr);
    outlineFill(cr, robe);
    // Trim bands down the robe.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 9, 53);
    cairo_line_to(cr, cx - 13, 77);
    cairo_line_to(cr, cx + 13, 77);
    cairo_line_to(cr, cx + 9, 53);
    cairo_close_path(cr);
    outlineFill(cr, kGoldInk);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 4, 55);
    cairo_line_to(cr, cx - 6, 77);
    cairo_line_to(cr, cx + 6, 77);
    cairo_line_to(cr, cx + 4, 55);
    cairo_close_path(cr);
    outlineFill(cr, robe2, 0.6);
    // Collar.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 16, 52);
    cairo_curve_to(cr, cx - 8, 60, cx + 8, 60, cx + 16, 52);
    cairo_curve_to(cr, cx + 8, 55, cx - 8, 55, cx - 16, 52);
    cairo_close_path(cr);
    outlineFill(cr, hex(0xffffff), 0.8);

    // Hair behind the head (queen: long, jack: short).
    if (rank == 12) {
        // The hair goes in before the face so that the face covers its middle and leaves the
        // strands showing at both sides.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 13, 26);
        cairo_curve_to(cr, cx - 18, 38, cx - 17, 48, cx - 12, 53);
        cairo_line_to(cr, cx + 12, 53);
        cairo_curve_to(cr, cx + 17, 48, cx + 18, 38, cx + 13, 26);
        cairo_close_path(cr);
        outlineFill(cr, hex(0xe7b64a), 0.8);
    }
    // Face.
    cairo_new_path(cr);
    // The circle is stretched into an ellipse 10.5 wide and 10.5 * 1.18 = 12.39 high from its
    // centre, so it spans y from about 23.6 to 48.4. Cairo keeps the path across the restore, and
    // stroking after it gives an outline of even thickness.
    cairo_save(cr);
    cairo_translate(cr, cx, 36);
    cairo_scale(cr, 1, 1.18);
    circle(cr, 0, 0, 10.5);
    cairo_restore(cr);
    outlineFill(cr, kSkin, 0.9);
    if (rank == 13) {  // the king's beard
        // The beard starts at the sides of the face, and its upper edge dips to y = 43 in the
        // middle. The mouth sits at about that height and is drawn afterwards so that it stays
        // visible.
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 10.5, 37);
        cairo_curve_to(cr, cx - 10, 50, cx - 5, 55, cx, 56);
        cairo_curve_to(cr, cx + 5, 55, cx + 10, 50, cx + 10.5, 37);
        cairo_curve_to(cr, cx + 6, 45, cx - 6, 45, cx - 10.5, 37);
        cairo_close_path(cr);
        outlineFill(cr, hex(0xf2f2f2), 0.8);
    }
    // Eyes and mouth.
    setColor(cr, kBlack);
    circle(cr, cx - 4, 34, 1.2);
    circle(cr, cx + 4, 34, 1.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 3, 42);
    cairo_curve_to(cr, cx - 1, 43.5, cx + 1, 43.5, cx + 3, 42);
    cairo_set_line_width(cr, 0.9);
    setColor(cr, red ? kRed : hex(0x7a2020));
    cairo_stroke(cr);

    // Headwear.
    cairo_new_path(cr);
    if (rank == 13) {  // crown with three points
        cairo_move_to(cr, cx - 12, 25);
        cairo_line_to(cr, cx - 14, 9);
        cairo_line_to(cr, cx - 6, 17);
        cairo_line_to(cr, cx, 5);
        cairo_line_to(cr, cx + 6, 17);
        cairo_line_to(cr, cx + 14, 9);
        cairo_line_to(cr, cx + 12, 25);
        cairo_close_path(cr);
        outlineFill(cr, kGoldInk);
        setColor(cr, robe2);
        circle(cr, cx, 20, 2);
        cairo_fill(cr);
    } else if (rank == 12) {  // rounded tiara
        cairo_move_to(cr, cx - 12, 26);
        cairo_curve_to(cr, cx - 14, 16, cx - 8, 12, cx - 6, 18);
        cairo_curve_to(cr, cx - 4, 8, cx + 4, 8, cx + 6, 18);
        cairo_curve_to(cr, cx + 8, 12, cx + 14, 16, cx + 12, 26);
        cairo_close_path(cr);
        outlineFill(cr, kGoldInk);
        setColor(cr, robe);
        circle(cr, cx, 16, 2.2);
        cairo_fill(cr);
    } else {  // jack's cap with a feather
        cairo_move_to(cr, cx - 14, 27);
        cairo_curve_to(cr, cx - 14, 14, cx + 10, 10, cx + 15, 24);
        cairo_close_path(cr);
        outlineFill(cr, robe2);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + 6, 16);
        cairo_curve_to(cr, cx + 14, 4, cx + 24, 2, cx + 28, 6);
        cairo_curve_to(cr, cx + 22, 8, cx + 14, 12, cx + 9, 19);
        cairo_close_path(cr);
        outlineFill(cr, hex(0xf4f4f4), 0.7);
        // The gold band spans y 24 to 28 and is painted last, hiding the cap's lower edge at y =
        // 27.
        cairo_new_path(cr);
        cairo_rectangle(cr, cx - 14, 24, 29, 4);
        outlineFill(cr, kGoldInk, 0.7);
    }

    // What the figure holds: king a sword, queen a flower, jack a staff.
    cairo_new_path(cr);
    if (rank == 13) {
        cairo_rectangle(cr, 68, 8, 4, 52);
        outlineFill(cr, hex(0xd9dde3), 0.8);
        cairo_new_path(cr);
        // The crossguard is 14 wide from x = 63, which centres it on x = 70, the middle of the
        // blade.
        cairo_rectangle(cr, 63, 56, 14, 4);
        outlineFill(cr, kGoldInk, 0.8);
    } else if (rank == 12) {
        cairo_move_to(cr, 16, 62);
        cairo_line_to(cr, 16, 30);
        cairo_set_line_width(cr, 1.6);
        setColor(cr, hex(0x2e7d32));
        cairo_stroke(cr);
        // Five petals of radius 3.2 sit 72 degrees apart on a circle of radius 4 around (16, 27),
        // the first at (20, 27). They form one path, and the gold disc drawn next covers the point
        // where they meet.
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * kPi / 5;
            circle(cr, 16 + 4 * std::cos(a), 27 + 4 * std::sin(a), 3.2);
        }
        outlineFill(cr, red ? hex(0xe8485a) : hex(0x5b8fe0), 0.6);
        setColor(cr, kGoldInk);
        circle(cr, 16, 27, 2);
        cairo_fill(cr);
    } else {
        cairo_rectangle(cr, 14, 6, 3, 58);
        outlineFill(cr, hex(0x8a5a2b), 0.7);
        cairo_new_path(cr);
        cairo_move_to(cr, 15.5, 2);
        cairo_line_to(cr, 20, 10);
        cairo_line_to(cr, 11, 10);
        cairo_close_path(cr);
        outlineFill(cr, hex(0xd9dde3), 0.7);
    }
    // The suit beside the head.
    fillSuit(cr, suit, rank == 13 ? 16 : 70, 14, 14);
}

// The frame spans (34, 22) to (112, 176). Each half is drawn by the same courtHalf() call, with
// only the transformation differing.
void court(cairo_t* cr, int suit, int rank) {
    const double x = 34, y = 22, w = 78, h = 154;
    Rgb ink = inkOf(suit);
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    setVertical(cr, y, y + h, hex(0xfdf6dc), hex(0xf7ebc4));
    cairo_fill(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            // Makes a half turn about the frame's centre (73, 99), so the corner (34, 22) maps to
            // (112, 176) and the upper half lands exactly on the lower one.
            cairo_translate(cr, x + w / 2, y + h / 2);
            cairo_rotate(cr, kPi);
            cairo_translate(cr, -(x + w / 2), -(y + h / 2));
        }
        // The clip is set after the turn, so the same rectangle selects the lower half on the
        // second pass. It keeps strokes from crossing the middle line, and the restore lifts it
        // again.
        cairo_rectangle(cr, x, y, w, h / 2);
        cairo_clip(cr);
        cairo_translate(cr, x, y);
        // Only the width needs scaling, 78 / 86, because h / 2 is already 77. The figure's centre
        // line at 43 therefore ends up at 34 + 39 = 73.
        cairo_scale(cr, w / 86, 1);  // the figure is drawn on an 86 x 77 grid
        courtHalf(cr, suit, rank);
        cairo_restore(cr);
    }
    // The dividing line and frames come after both halves so that they cover the seam and the
    // clipped edges.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_set_line_width(cr, 1);
    setColor(cr, ink, 0.8);
    cairo_stroke(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, ink);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + 3, y + 3, w - 6, h - 6);
    cairo_set_line_width(cr, 0.6);
    setColor(cr, kGoldInk);
    cairo_stroke(cr);
}

}  // namespace

void card(cairo_t* cr, double w, double h, const Args& args) {
    // A missing or unknown suit becomes -1, and a missing or non-numeric rank becomes 0. Both fall
    // outside the accepted ranges, so one test below catches them together with ranks such as 14.
    int suit = args.size() > 0 ? suitIndex(args[0]) : -1;
    int rank = args.size() > 1 ? toInt(args[1], 0) : 0;
    cardBlank(cr, w, h);
    if (suit < 0 || rank < 1 || rank > 13) {
        setFont(cr, Face::SansBold, 40);
        // Bad arguments give a blank card with a magenta question mark, so the mistake shows in
        // the picture.
        textCentred(cr, "?", w / 2, h / 2, hex(0xff00ff));
        return;
    }
    if (rank == 1) {
        ace(cr, suit);
    } else if (rank <= 10) {
        pips(cr, suit, rank);
    } else {
        court(cr, suit, rank);
    }
    for (int corner = 0; corner < 2; ++corner) {
        cairo_save(cr);
        if (corner == 1) {
            // Moving to (w, h) and turning by half maps (x, y) to (w - x, h - y). On a 146 x 198
            // card the rank centre (19, 22) goes to (127, 176).
            cairo_translate(cr, w, h);
            cairo_rotate(cr, kPi);
        }
        cornerIndex(cr, suit, rank);
        cairo_restore(cr);
    }
}

void cardback(cairo_t* cr, double w, double h, const Args&) {
    cardBlank(cr, w, h);
    const double m = 8, iw = w - 2 * m, ih = h - 2 * m;
    Rgb base = hex(0x9e1b26);
    cairo_save(cr);
    roundedRect(cr, m, m, iw, ih, 6);
    // The path is preserved so that the same rounded panel can be filled next. The clip also cuts
    // the lattice to the panel until the restore.
    cairo_clip_preserve(cr);
    setRadial(cr, w / 2, h / 2, 10, h * 0.6, lighter(base, 0.12), darker(base, 0.25));
    cairo_fill(cr);
    // Diamond lattice.
    cairo_set_line_width(cr, 1.1);
    setColor(cr, hex(0xf3c8a0), 0.35);
    // Each step adds two diagonals, one falling and one rising, that shift by h over the height h,
    // so they run at 45 degrees. Starting at -h covers the left edge, where lines enter from
    // outside.
    for (double d = -h; d < w + h; d += 11) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    // All lines are stroked as a single path, so the translucent colour does not build up where
    // they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
    // Frames.
    roundedRect(cr, m + 4, m + 4, iw - 8, ih - 8, 4);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0xf6dfb0), 0.9);
    cairo_stroke(cr);
    // Central medallion with a spade.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // The ellipse reaches 30 * 1.25 = 37.5 above and below the centre, which the gold gradient of
    // 38 each way covers. The scale is undone before stroking to keep the ring evenly thick.
    cairo_scale(cr, 1, 1.25);
    circle(cr, 0, 0, 30);
    cairo_restore(cr);
    setColor(cr, darker(base, 0.35));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setGold(cr, h / 2 - 38, h / 2 + 38);
    cairo_stroke(cr);
    cairo_new_path(cr);
    suitPath(cr, 1, w / 2, h / 2, 36);
    setGold(cr, h / 2 - 18, h / 2 + 18);
    cairo_fill(cr);
}

}  // namespace assetgen::art
