#pragma once
// The fixed list of sibling apps shown by the cross-promotion buttons of the table. The
// numeric store identifier names the button picture ("<id>.png") and is the button's tag;
// the package identifier opens the app's store page.

struct SiblingApp {
    long storeId;
    const char* packageId;
    const char* name;
};

inline constexpr SiblingApp kSiblingApps[] = {
    {710400101, "com.feltroom.poker", "Felt Room Poker"},
    {710400102, "com.feltroom.roulette", "Felt Room Roulette"},
    {710400103, "com.feltroom.slots", "Felt Room Slots"},
    {710400104, "com.feltroom.baccarat", "Felt Room Baccarat"},
};

inline constexpr int kSiblingAppCount = sizeof(kSiblingApps) / sizeof(kSiblingApps[0]);
