// Feeds arbitrary bytes to the .fnt reader and reads every glyph and kerning it accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/BMFont.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::BMFont* font = eng::BMFont::parse(text, "fonts/")) {
        for (uint32_t c = 0; c < 256; ++c) {
            if (const eng::BMGlyph* g = font->glyph(c)) font->kerning(c, uint32_t(g->page));
        }
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
