// Fuzz target for the layout reader: any bytes, read as a layout file, must give a node tree or
// null, never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Ref.h"

namespace {

// An owner that takes every member and resolves every selector, so binding runs too.
class AnyOwner : public eng::Layer, public eng::LayoutOwner {
public:
    ENG_CREATE_FUNC(AnyOwner)
    bool assignMember(const std::string& name, eng::Node*) override { return name.size() % 2 == 0; }
    std::function<void(eng::Ref*)> resolveMenuSelector(const std::string& name) override {
        if (name.empty()) return nullptr;
        return [](eng::Ref*) {};
    }

protected:
    AnyOwner() = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        eng::setLogSink([](const std::string&) {});
        eng::LayoutReader::registerLoader("Owner", [] { return AnyOwner::create(); });
        eng::LayoutReader::registerLoader("Empty", [] { return nullptr; });
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::LayoutReader::readNodeGraphFromString(text, nullptr, "fuzz");
    eng::AutoreleasePool::shared().drain();
    return 0;
}
