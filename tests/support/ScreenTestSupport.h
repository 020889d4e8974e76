#pragma once
// What tests read off the screens they drive: a label's text and the clicks played.
#include <string>

#include "engine/AudioEngine.h"
#include "engine/LabelBMFont.h"

namespace screenTest {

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
