#include "engine/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SharedLibrary.h"

// The SDL_ttf functions the labels call, each as `TTF_` + its name here.
#define BJ_TTF_FUNCTIONS(X) \
    X(Init) X(Quit) X(OpenFont) X(CloseFont) X(SetFontWrappedAlign) X(RenderUTF8_Blended_Wrapped)

namespace eng {

namespace {

struct Ttf {
#define BJ_TTF_POINTER(name) decltype(&TTF_##name) name = nullptr;
    BJ_TTF_FUNCTIONS(BJ_TTF_POINTER)
#undef BJ_TTF_POINTER
};

// Fills `ttf` from the linked SDL_ttf, or from the system's shared library loaded now (the
// first label, after the launch's first frame); false (with the reason in `error`) when it
// cannot be loaded or lacks a function.
bool loadTtf(Ttf& ttf, std::string& error) {
#ifdef BJ_SDL_TTF_LINKED
    (void)error;
#define BJ_TTF_LINKED(name) ttf.name = &TTF_##name;
    BJ_TTF_FUNCTIONS(BJ_TTF_LINKED)
#undef BJ_TTF_LINKED
    return true;
#else
    // SDL_ttf 2's ABI: the file its development package links against.
    SharedLibrary loaded("libSDL2_ttf-2.0.so.0");
#define BJ_TTF_LOOKUP(name) loaded.find(ttf.name, "TTF_" #name)&&
    const bool found = BJ_TTF_FUNCTIONS(BJ_TTF_LOOKUP) true;
#undef BJ_TTF_LOOKUP
    error = loaded.error();
    return found;
#endif
}

constexpr int kMaxFontSize = 512;
// Labels are a few words; text or a box whose picture would be absurdly large is refused
// rather than allocating gigabytes.
constexpr double kMaxTextPixels = 16.0 * 1024 * 1024;
constexpr float kMaxBoxSide = 4096;

std::string dejaVu(const std::string& file) {
    return FileUtils::directoryOf(BJ_DEJAVU_FONT) + file;
}

// Open fonts by file and pixel size, and the name registry. SDL_ttf is loaded and started on
// first use and shut down with the process.
class Fonts {
public:
    static Fonts& shared() {
        static Fonts fonts;
        return fonts;
    }
    ~Fonts() {
        for (auto& entry : open_) {
            if (entry.second) ttf.CloseFont(entry.second);
        }
        if (started_) ttf.Quit();
    }
    std::map<std::string, std::string> names{{"Arial", dejaVu("DejaVuSans.ttf")},
                                             {"Arial-ItalicMT", dejaVu("DejaVuSans-Oblique.ttf")}};

    // Null (logged once per file and size) when the font cannot be opened.
    TTF_Font* font(const std::string& file, int size) {
        auto key = std::make_pair(file, size);
        auto it = open_.find(key);
        if (it != open_.end()) return it->second;
        TTF_Font* f = nullptr;
        if (!tried_) {
            tried_ = true;
            std::string error;
            if (!loadTtf(ttf, error)) {
                startError_ = "cannot load SDL_ttf: " + error;
            } else if (ttf.Init() != 0) {
                startError_ = std::string("cannot start SDL_ttf: ") + TTF_GetError();
            } else {
                started_ = true;
            }
        }
        std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        if (!started_) {
            log("LabelTTF: %s", startError_.c_str());
        } else if (path.empty()) {
            log("LabelTTF: font file %s is missing", file.c_str());
        } else if (!(f = ttf.OpenFont(path.c_str(), size))) {
            log("LabelTTF: cannot open font %s: %s", path.c_str(), TTF_GetError());
        }
        open_[key] = f;
        return f;
    }

    Ttf ttf;  // usable once a font has been opened

private:
    Fonts() = default;
    bool tried_ = false;  // to load and start SDL_ttf
    bool started_ = false;
    std::string startError_;  // why it did not start
    std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Copies `src` into `dst` with its top-left corner at (x, y), clipped to dst.
void blit(const Image& src, Image& dst, int x, int y) {
    for (int sy = 0; sy < src.getHeight(); ++sy) {
        for (int sx = 0; sx < src.getWidth(); ++sx) {
            dst.setPixel(x + sx, y + sy, src.getPixel(sx, sy));
        }
    }
}

}  // namespace

void LabelTTF::registerFont(const std::string& fontName, const std::string& file) {
    Fonts::shared().names[fontName] = file;
}

std::string LabelTTF::fontFileFor(const std::string& fontName) {
    const auto& names = Fonts::shared().names;
    auto it = names.find(fontName);
    if (it != names.end()) return it->second;
    if (endsWith(fontName, ".ttf") && FileUtils::getInstance()->isFileExist(fontName)) {
        return fontName;
    }
    return BJ_DEJAVU_FONT;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment,
                           TextVAlignment vAlignment) {
    auto* label = new LabelTTF();
    label->init();
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->render();
    label->autorelease();
    return label;
}

bool LabelTTF::init() {
    anchor_ = Point(0.5f, 0.5f);
    return Node::init();
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == dimensions_) return;
    dimensions_ = dimensions;
    render();
}

void LabelTTF::render() {
    texture_.reset();
    bool boxed = dimensions_.width > 0 && dimensions_.height > 0;
    setContentSize(boxed ? dimensions_ : Size());
    // The text is drawn at the output's detail and shown at its design size.
    float scale = Director::getInstance()->getTextScale();
    renderedScale_ = scale;
    if (text_.empty()) return;
    const int designSize = std::clamp(int(std::lround(fontSize_)), 1, kMaxFontSize);
    if (double(text_.size()) * designSize * designSize > kMaxTextPixels ||
        dimensions_.width > kMaxBoxSide || dimensions_.height > kMaxBoxSide) {
        log("LabelTTF: text of %zu characters at size %d is too large to draw", text_.size(),
            designSize);
        return;
    }
    // Text that is large already keeps within the largest picture a label may have.
    scale = std::min(
        scale, float(std::sqrt(kMaxTextPixels / (double(text_.size()) * designSize * designSize))));
    if (boxed)
        scale = std::min(scale, kMaxBoxSide / std::max(dimensions_.width, dimensions_.height));
    scale = std::max(scale, 1.0f);
    const int size = std::clamp(int(std::lround(fontSize_ * scale)), 1, kMaxFontSize);
    TTF_Font* font = Fonts::shared().font(fontFileFor(fontName_), size);
    if (!font) return;
    Fonts::shared().ttf.SetFontWrappedAlign(
        font, hAlignment_ == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
              : hAlignment_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_LEFT);
    Uint32 wrap = dimensions_.width > 0 ? Uint32(dimensions_.width * scale) : 0;
    SDL_Surface* rendered = Fonts::shared().ttf.RenderUTF8_Blended_Wrapped(
        font, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!rgba) {
        log("LabelTTF: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
        return;
    }
    Image text;
    SDL_LockSurface(rgba);
    std::vector<uint8_t> pixels(std::size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.begin() + std::ptrdiff_t(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    text.initWithRawData(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    if (text.isEmpty()) return;

    if (boxed) {
        Image box(int(std::ceil(dimensions_.width * scale)),
                  int(std::ceil(dimensions_.height * scale)));
        int freeX = box.getWidth() - text.getWidth();
        int freeY = box.getHeight() - text.getHeight();
        int x = hAlignment_ == TextHAlignment::Center  ? freeX / 2
                : hAlignment_ == TextHAlignment::Right ? freeX
                                                       : 0;
        int y = vAlignment_ == TextVAlignment::Center   ? freeY / 2
                : vAlignment_ == TextVAlignment::Bottom ? freeY
                                                        : 0;
        blit(text, box, x, y);
        text = std::move(box);
    }
    texture_ = Texture2D::createWithImage(std::move(text));
    if (texture_ && !boxed) {
        setContentSize(Size(float(texture_->getPixelsWide()) / scale,
                            float(texture_->getPixelsHigh()) / scale));
    }
}

void LabelTTF::draw(DrawList& list, const AffineTransform& transform, uint8_t opacity) {
    // The window was resized or moved to a denser screen: the text is drawn again to match.
    if (Director::getInstance()->getTextScale() != renderedScale_) render();
    if (!texture_) return;
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.addRect(texture_.get(), Rect(0, 0, contentSize_.width, contentSize_.height), uv, transform,
                 Color4B(color_.r, color_.g, color_.b, opacity));
}

}  // namespace eng
