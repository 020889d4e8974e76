#pragma once
// Deterministic sound synthesis: every sound is computed from fixed notes and a fixed-seed
// noise generator, so two runs give the same samples.
#include <cstdint>
#include <vector>

#include "Catalogue.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

// Mono 16-bit samples of the sound.
std::vector<int16_t> synthesize(SoundKind kind);

}  // namespace assetgen
