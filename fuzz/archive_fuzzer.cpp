// Feeds arbitrary bytes to the data file's archive reader, with and without the password,
// and what it extracts to the document parser.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "zipUtility.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const char* password : {"com.example.blackjack", ""}) {
        zipUtility* zip = zipUtility::create();
        std::string text;
        if (zip->unzipOpenMemory(bytes, password) && zip->unzipFileToMemory(text)) {
            tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
            document.Parse(text.data(), text.size());
        }
        zip->unzipCloseFile();
    }
    eng::AutoreleasePool::shared().drain();
    return 0;
}
