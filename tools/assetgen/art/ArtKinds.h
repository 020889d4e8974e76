#pragma once
// The drawing function of each kind of picture. Each one draws into a w x h box at the
// origin; `args` are the parts of the art name after the kind ("card:heart:12" gives
// {"heart", "12"}). Fixed-size kinds are called with their natural size, the context
// already scaled to the requested frame.
#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen::art {

using Args = std::vector<std::string>;
using DrawFn = void (*)(cairo_t* cr, double w, double h, const Args& args);

// Cards.cpp
void card(cairo_t* cr, double w, double h, const Args& args);
void cardback(cairo_t* cr, double w, double h, const Args& args);
// Shuffle.cpp
void shuffle(cairo_t* cr, double w, double h, const Args& args);
// Chips.cpp
void chip(cairo_t* cr, double w, double h, const Args& args);
void pot(cairo_t* cr, double w, double h, const Args& args);
// Felts.cpp
void felt(cairo_t* cr, double w, double h, const Args& args);
void moneybox(cairo_t* cr, double w, double h, const Args& args);
// The bare cloth of casino n (0 the training desk), without rail or printing.
void tableCloth(cairo_t* cr, double w, double h, int casino);
// Buttons.cpp
void button(cairo_t* cr, double w, double h, const Args& args);
void icon(cairo_t* cr, double w, double h, const Args& args);
void promo(cairo_t* cr, double w, double h, const Args& args);
// Words.cpp
void word(cairo_t* cr, double w, double h, const Args& args);
void instruction(cairo_t* cr, double w, double h, const Args& args);
void text(cairo_t* cr, double w, double h, const Args& args);
void cue(cairo_t* cr, double w, double h, const Args& args);
// A cue bubble whose right end is kept free for a figure drawn over it.
void figureCue(cairo_t* cr, double w, double h, const Args& args);
void label(cairo_t* cr, double w, double h, const Args& args);
bool wordSize(const Args& args, int& w, int& h);
bool textSize(const Args& args, int& w, int& h);
bool cueSize(const Args& args, int& w, int& h);
// Panels.cpp
void panel(cairo_t* cr, double w, double h, const Args& args);
void solid(cairo_t* cr, double w, double h, const Args& args);
void gradient(cairo_t* cr, double w, double h, const Args& args);
void groove(cairo_t* cr, double w, double h, const Args& args);
// Shoe.cpp
void shoe(cairo_t* cr, double w, double h, const Args& args);
void gauge(cairo_t* cr, double w, double h, const Args& args);
void notch(cairo_t* cr, double w, double h, const Args& args);
// Badges.cpp
void badge(cairo_t* cr, double w, double h, const Args& args);
void notice(cairo_t* cr, double w, double h, const Args& args);
// Effects.cpp
void shine(cairo_t* cr, double w, double h, const Args& args);
void sparkle(cairo_t* cr, double w, double h, const Args& args);
void unlockshine(cairo_t* cr, double w, double h, const Args& args);
void twinkle(cairo_t* cr, double w, double h, const Args& args);
void quitpanel(cairo_t* cr, double w, double h, const Args& args);
// Map.cpp
void casino(cairo_t* cr, double w, double h, const Args& args);
void marker(cairo_t* cr, double w, double h, const Args& args);
void road(cairo_t* cr, double w, double h, const Args& args);
void nameplate(cairo_t* cr, double w, double h, const Args& args);
void lockpanel(cairo_t* cr, double w, double h, const Args& args);
void unlock(cairo_t* cr, double w, double h, const Args& args);
// Screens.cpp
void splash(cairo_t* cr, double w, double h, const Args& args);
void homebg(cairo_t* cr, double w, double h, const Args& args);
void mapbg(cairo_t* cr, double w, double h, const Args& args);
void helppage(cairo_t* cr, double w, double h, const Args& args);

// Art.cpp: draws another art name inside the current one (used by composite pictures).
void drawNested(cairo_t* cr, double x, double y, double w, double h, const std::string& art);

}  // namespace assetgen::art
