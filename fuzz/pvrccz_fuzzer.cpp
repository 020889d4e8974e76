// Feeds arbitrary bytes to the .pvr.ccz decoder, and to the PVR decoder on its own, and checks
// that what decodes matches its size and survives re-encoding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "engine/PvrCcz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    eng::Image image;
    if (eng::pvrccz::decode(data, size, image) || eng::pvrccz::decodePvr(data, size, image)) {
        if (image.getPixels().size() !=
            static_cast<std::size_t>(image.getWidth()) * image.getHeight() * 4) {
            std::abort();
        }
        // Re-encoding keeps the size and the alpha channel exactly.
        std::vector<uint8_t> again = eng::pvrccz::encode(image);
        eng::Image back;
        if (!eng::pvrccz::decode(again.data(), again.size(), back) ||
            back.getWidth() != image.getWidth() || back.getHeight() != image.getHeight()) {
            std::abort();
        }
        for (std::size_t i = 3; i < image.getPixels().size(); i += 4) {
            if (back.getPixels()[i] != image.getPixels()[i]) std::abort();
        }
    }
    return 0;
}
