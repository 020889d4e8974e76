#pragma once
// A win rate as the screens show it: wins over hands in single precision, times 100, cut
// toward zero, followed by "%". No hands played shows "0%". The float steps are kept apart
// so that 7 wins in 20 hands reads 35% (0.35f * 100 rounds to 35.0f), as players expect.
#include <string>

inline std::string winRateText(int won, int played) {
    if (played < 1) return "0%";
    const float rate = static_cast<float>(won) / static_cast<float>(played);
    const float percent = rate * 100.0f;
    // A damaged record can hold any counts: keep the figure inside the int range.
    const float limit = 2147483520.0f;  // the largest float below 2^31
    const float shown = percent > limit ? limit : (percent < -limit ? -limit : percent);
    return std::to_string(static_cast<int>(shown)) + "%";
}
