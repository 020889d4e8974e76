#pragma once
// Finding a screen's nodes and what it played, for tests that drive screens by touches.
#include <string>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LabelBMFont.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace screenTest {

// The first child of `node` of the kind, or null.
template <class T>
T* childOf(eng::Node* node) {
    if (!node) return nullptr;
    for (eng::Node* child : node->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// The running scene's child of the kind, or null.
template <class T>
T* onScreen() {
    return childOf<T>(eng::Director::getInstance()->getRunningScene());
}

inline std::string text(const eng::LabelBMFont* label) {
    return label ? label->getString() : "<unbound>";
}

// How many times the button click has played.
inline int clicks(const eng::RecordingAudioEngine& audio) {
    int n = 0;
    for (const std::string& call : audio.calls())
        n += call.find("playEffect") == 0 && call.find("button_click") != std::string::npos;
    return n;
}

}  // namespace screenTest
