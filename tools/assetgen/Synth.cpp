#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Buffer {
    std::vector<double> s;
    explicit Buffer(double seconds) : s(static_cast<size_t>(seconds * kSampleRate), 0.0) {}
};

// Small linear congruential generator; the seed is fixed per sound.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed) {}
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 8388608.0 - 1.0;
    }
};

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A plucked tone with a soft attack and exponential decay, a touch of second harmonic.
void tone(Buffer& b, double start, double length, double hz, double gain, double decay) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t n = static_cast<size_t>(length * kSampleRate);
    for (size_t i = 0; i < n && first + i < b.s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env =
            std::min(1.0, t * 200.0) * std::exp(-t * decay) * std::min(1.0, (length - t) * 50.0);
        b.s[first + i] +=
            gain * env * (std::sin(2 * kPi * hz * t) + 0.25 * std::sin(4 * kPi * hz * t));
    }
}

// A burst of filtered noise: the click of chips and the swish of cards.
void noiseBurst(Buffer& b, Noise& rng, double start, double length, double gain, double decay,
                double brightness) {
    const size_t first = static_cast<size_t>(start * kSampleRate);
    const size_t n = static_cast<size_t>(length * kSampleRate);
    double low = 0;
    for (size_t i = 0; i < n && first + i < b.s.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double x = rng.next();
        low += brightness * (x - low);
        b.s[first + i] += gain * std::exp(-t * decay) * low;
    }
}

void chipClack(Buffer& b, Noise& rng, double start, double gain) {
    noiseBurst(b, rng, start, 0.05, gain, 90, 0.6);
    tone(b, start, 0.06, 2600 + 400 * rng.next(), gain * 0.5, 70);
}

std::vector<int16_t> toPcm(const Buffer& b) {
    double peak = 1e-9;
    for (double v : b.s) peak = std::max(peak, std::fabs(v));
    const double scale = 0.8 * 32767 / peak;
    std::vector<int16_t> out(b.s.size());
    for (size_t i = 0; i < b.s.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(b.s[i] * scale));
    return out;
}

// Four bars of a swing-ish lounge figure in C; the last bar leads back to the first so the
// loop is seamless.
Buffer music() {
    const double beat = 0.5;
    Buffer b(16 * beat);
    const int chords[4][3] = {{48, 52, 55}, {45, 48, 52}, {41, 45, 48}, {43, 47, 50}};
    const int melody[16] = {72, 76, 79, 76, 72, 69, 72, 76, 69, 72, 77, 72, 71, 74, 79, 74};
    for (int bar = 0; bar < 4; ++bar) {
        for (int k = 0; k < 3; ++k)
            tone(b, bar * 4 * beat, 4 * beat, midiHz(chords[bar][k]), 0.18, 1.2);
        tone(b, bar * 4 * beat, beat, midiHz(chords[bar][0] - 12), 0.35, 3.0);
        tone(b, (bar * 4 + 2) * beat, beat, midiHz(chords[bar][2] - 12), 0.3, 3.0);
    }
    for (int i = 0; i < 16; ++i) tone(b, i * beat, beat * 0.9, midiHz(melody[i]), 0.22, 4.0);
    return b;
}

}  // namespace

std::vector<int16_t> synthesize(SoundKind kind) {
    Noise rng(0x5eed0000u + static_cast<uint32_t>(kind));
    switch (kind) {
        case SoundKind::Music:
            return toPcm(music());
        case SoundKind::Click: {
            Buffer b(0.08);
            tone(b, 0, 0.08, 1200, 0.6, 60);
            noiseBurst(b, rng, 0, 0.02, 0.4, 200, 0.8);
            return toPcm(b);
        }
        case SoundKind::Fanfare: {
            Buffer b(1.0);
            const int notes[] = {72, 76, 79, 84};
            for (int i = 0; i < 4; ++i)
                tone(b, i * 0.12, i == 3 ? 0.64 : 0.2, midiHz(notes[i]), 0.5, i == 3 ? 3 : 8);
            return toPcm(b);
        }
        case SoundKind::ChipBack: {
            Buffer b(0.2);
            chipClack(b, rng, 0, 0.6);
            chipClack(b, rng, 0.07, 0.4);
            return toPcm(b);
        }
        case SoundKind::ChipDown: {
            Buffer b(0.12);
            chipClack(b, rng, 0, 0.8);
            return toPcm(b);
        }
        case SoundKind::ChipDownAll: {
            Buffer b(0.5);
            for (int i = 0; i < 7; ++i) chipClack(b, rng, i * 0.055, 0.8 - i * 0.07);
            return toPcm(b);
        }
        case SoundKind::ChipWin: {
            Buffer b(0.7);
            for (int i = 0; i < 5; ++i) chipClack(b, rng, i * 0.06, 0.6);
            tone(b, 0.05, 0.5, midiHz(84), 0.3, 6);
            tone(b, 0.15, 0.5, midiHz(88), 0.3, 6);
            return toPcm(b);
        }
        case SoundKind::Deal: {
            Buffer b(0.15);
            noiseBurst(b, rng, 0, 0.15, 0.9, 30, 0.25);
            return toPcm(b);
        }
        case SoundKind::Hit: {
            Buffer b(0.15);
            noiseBurst(b, rng, 0, 0.06, 0.8, 60, 0.3);
            tone(b, 0, 0.1, 330, 0.5, 40);
            return toPcm(b);
        }
        case SoundKind::Split: {
            Buffer b(0.35);
            noiseBurst(b, rng, 0, 0.12, 0.8, 35, 0.25);
            noiseBurst(b, rng, 0.15, 0.12, 0.8, 35, 0.25);
            return toPcm(b);
        }
        case SoundKind::Shuffle: {
            Buffer b(2.5);
            for (int i = 0; i < 40; ++i)
                noiseBurst(b, rng, i * 0.055 + 0.01 * rng.next() + 0.01, 0.05, 0.5, 50, 0.35);
            return toPcm(b);
        }
    }
    return {};
}

}  // namespace assetgen
