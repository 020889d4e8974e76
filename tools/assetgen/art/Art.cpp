#include "Art.h"

#include <algorithm>

#include "ArtKinds.h"
#include "Draw.h"

namespace assetgen {
namespace {

using art::Args;
using SizeFn = bool (*)(const Args& args, int& w, int& h);

struct Kind {
    const char* name;
    art::DrawFn draw;
    int width, height;  // natural size; 0 when the kind has none
    bool scaled;        // drawn at its natural size, scaled evenly to fit and centred
    SizeFn size;        // measures the natural size from the arguments
};

const Kind kKinds[] = {
    {"card", art::card, 146, 198, true, nullptr},
    {"cardback", art::cardback, 146, 198, true, nullptr},
    {"shuffle", art::shuffle, 260, 220, true, nullptr},
    {"chip", art::chip, 77, 77, true, nullptr},
    {"pot", art::pot, 110, 90, true, nullptr},
    {"felt", art::felt, 800, 480, true, nullptr},
    {"moneybox", art::moneybox, 200, 50, false, nullptr},
    {"button", art::button, 180, 60, false, nullptr},
    {"icon", art::icon, 64, 64, true, nullptr},
    {"promo", art::promo, 180, 130, true, nullptr},
    {"word", art::word, 0, 0, false, art::wordSize},
    {"instruction", art::instruction, 200, 66, false, nullptr},
    {"text", art::text, 0, 0, false, art::textSize},
    {"cue", art::cue, 0, 0, false, art::cueSize},
    {"figurecue", art::figureCue, 0, 0, false, nullptr},
    {"label", art::label, 0, 0, false, nullptr},
    {"panel", art::panel, 0, 0, false, nullptr},
    {"solid", art::solid, 0, 0, false, nullptr},
    {"gradient", art::gradient, 0, 0, false, nullptr},
    {"groove", art::groove, 64, 14, false, nullptr},
    {"shoe", art::shoe, 120, 90, false, nullptr},
    {"gauge", art::gauge, 2, 40, false, nullptr},
    {"notch", art::notch, 130, 110, false, nullptr},
    {"badge", art::badge, 80, 80, true, nullptr},
    {"notice", art::notice, 30, 30, true, nullptr},
    {"shine", art::shine, 320, 320, true, nullptr},
    {"sparkle", art::sparkle, 48, 48, true, nullptr},
    {"unlockshine", art::unlockshine, 400, 400, true, nullptr},
    {"twinkle", art::twinkle, 240, 240, true, nullptr},
    {"quitpanel", art::quitpanel, 520, 360, false, nullptr},
    {"casino", art::casino, 160, 120, true, nullptr},
    {"marker", art::marker, 40, 56, true, nullptr},
    {"road", art::road, 48, 16, false, nullptr},
    {"nameplate", art::nameplate, 200, 44, false, nullptr},
    {"lockpanel", art::lockpanel, 320, 200, false, nullptr},
    {"unlock", art::unlock, 460, 300, false, nullptr},
    {"splash", art::splash, 800, 480, true, nullptr},
    {"homebg", art::homebg, 800, 480, true, nullptr},
    {"mapbg", art::mapbg, 800, 480, true, nullptr},
    {"helppage", art::helppage, 760, 480, false, nullptr},
};

const Kind* findKind(const std::string& name) {
    for (const Kind& k : kKinds) {
        if (name == k.name) return &k;
    }
    return nullptr;
}

void placeholder(cairo_t* cr, double w, double h, const std::string& art) {
    using namespace draw;
    cairo_rectangle(cr, 0, 0, w, h);
    setColor(cr, hex(0xff00ff), 0.25);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xff00ff));
    cairo_stroke(cr);
    setFont(cr, Face::SansBold, fitSize(cr, Face::SansBold, art, w - 8, h - 8, 16));
    textCentred(cr, art, w / 2, h / 2, hex(0xff00ff));
}

void drawInto(cairo_t* cr, double w, double h, const std::string& art) {
    if (w <= 0 || h <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    cairo_new_path(cr);
    std::vector<std::string> parts = draw::split(art, ':');
    const Kind* kind = findKind(parts[0]);
    Args args(parts.begin() + 1, parts.end());
    if (!kind) {
        placeholder(cr, w, h, art);
    } else if (kind->scaled) {
        // Even scaling keeps cards round-cornered and chips round in any frame.
        double k = std::min(w / kind->width, h / kind->height);
        cairo_translate(cr, (w - kind->width * k) / 2, (h - kind->height * k) / 2);
        cairo_scale(cr, k, k);
        kind->draw(cr, kind->width, kind->height, args);
    } else {
        kind->draw(cr, w, h, args);
    }
    cairo_restore(cr);
}

}  // namespace

void art::drawNested(cairo_t* cr, double x, double y, double w, double h, const std::string& art) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    drawInto(cr, w, h, art);
    cairo_restore(cr);
}

void drawArt(cairo_t* cr, int width, int height, const std::string& art) {
    drawInto(cr, width, height, art);
}

void releaseArtCaches() {
    draw::releaseCaches();
    cairo_debug_reset_static_data();
}

bool naturalSize(const std::string& art, int& width, int& height) {
    std::vector<std::string> parts = draw::split(art, ':');
    const Kind* kind = findKind(parts[0]);
    if (!kind) return false;
    if (kind->size) return kind->size(Args(parts.begin() + 1, parts.end()), width, height);
    if (kind->width == 0) return false;
    width = kind->width;
    height = kind->height;
    return true;
}

}  // namespace assetgen
