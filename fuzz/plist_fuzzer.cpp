// Feeds arbitrary bytes to the plist reader, and what it accepts back through the writer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "engine/Plist.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::Ref* root = eng::plist::parse(text)) {
        eng::plist::parse(eng::plist::write(root));
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
