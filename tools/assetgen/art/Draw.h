#pragma once
// Shared drawing helpers of the art: colours, shapes, gradients, shadows, text and the
// casino themes that several kinds of picture share.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen::draw {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};
Rgb hex(uint32_t rrggbb);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);
Rgb darker(Rgb c, double t);
Rgb greyed(Rgb c);  // same brightness, no colour

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Linear gradient from (x0,y0) to (x1,y1) set as the source.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb a, Rgb b,
               double alphaA = 1.0, double alphaB = 1.0);
void setVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alphaTop = 1.0,
                 double alphaBottom = 1.0);
// Radial gradient centred at (cx,cy) from radius r0 to r1.
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Rgb inner, Rgb outer,
               double alphaInner = 1.0, double alphaOuter = 1.0);

// Paths (appended to the current path, which is cleared first).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = -kPi / 2);

// A soft shadow of the shape that `path` builds, offset by (dx,dy), spread over `blur` px.
void softShadow(cairo_t* cr, const std::function<void()>& path, double dx, double dy, double blur,
                double alpha);

// Suits in the game's order: 0 heart, 1 spade, 2 club, 3 diamond.
int suitIndex(const std::string& name);  // -1 when unknown
bool suitIsRed(int suit);
// A suit symbol fitting a size x size box centred at (cx,cy).
void suitPath(cairo_t* cr, int suit, double cx, double cy, double size);

// Fonts: the DejaVu families through cairo's toy font API.
enum class Face { Sans, SansBold, SansCond, Serif, SerifBold, SerifItalic, Mono };
void setFont(cairo_t* cr, Face face, double size);
struct Extents {
    double width, height, xBearing, yBearing, advance;
};
Extents measure(cairo_t* cr, const std::string& text);
// Largest font size up to maxSize at which text fits maxW x maxH (ink box).
double fitSize(cairo_t* cr, Face face, const std::string& text, double maxW, double maxH,
               double maxSize);
// Appends the outline of text with its ink box centred on (cx,cy). Capital-only texts are
// centred on the cap height so rows of words line up.
void textPathCentred(cairo_t* cr, const std::string& text, double cx, double cy);
// Fills text centred on (cx,cy); with an outline of the given width when outline > 0.
void textCentred(cairo_t* cr, const std::string& text, double cx, double cy, Rgb fill,
                 double alpha = 1.0, double outline = 0.0, Rgb outlineColor = {0, 0, 0});
// Appends the outline of text laid along the bottom of the circle (cx,cy,r), reading left to
// right with letters upright; `spacing` adds space between letters.
void textOnArc(cairo_t* cr, const std::string& text, double cx, double cy, double r,
               double spacing = 0.0);
// Word-wrapped text in a column of width w, first baseline at y; returns the y below it.
// With show false it only measures.
double paragraph(cairo_t* cr, const std::string& text, double x, double y, double w,
                 double lineHeight, bool show = true);

// Deterministic random numbers (fixed seed per use).
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    uint32_t next();
    double unit();  // 0 <= x < 1
private:
    uint32_t state_;
};

// A repeating grain pattern for cloth and wood, drawn once and shared until releaseCaches.
cairo_pattern_t* grainPattern();
void releaseCaches();

// Casino themes: n 1..7 are the casinos of the map, 0 the training desk.
struct CasinoTheme {
    const char* name;
    Rgb felt;    // table cloth
    Rgb print;   // colour of the printing on the cloth
    Rgb accent;  // trim colour used on the map and plates
};
const CasinoTheme& casinoTheme(int n);

// Metallic gold as a vertical gradient between y0 and y1.
void setGold(cairo_t* cr, double y0, double y1, double alpha = 1.0);

// Splits "a:b:c" at ':'.
std::vector<std::string> split(const std::string& s, char sep);
// Joins parts[from..] with ':' and turns '_' into spaces.
std::string freeText(const std::vector<std::string>& parts, size_t from);
int toInt(const std::string& s, int fallback);

}  // namespace assetgen::draw
