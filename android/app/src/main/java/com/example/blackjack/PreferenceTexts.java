package com.example.blackjack;

import java.util.Map;

// The game's preference store holds texts; Android's shared preferences hold texts, numbers,
// flags and sets of texts, and earlier versions of the game kept some settings as numbers.
// Every kind is read back as its text ("3", "true", "1.5"), which the game reads leniently.
// Plain Java, so that it is tested on the desktop's JVM as well.
public final class PreferenceTexts {
    private PreferenceTexts() {}

    // The text of `key` among `all` (what SharedPreferences.getAll() gives), null when absent.
    public static String textOf(Map<String, ?> all, String key) {
        Object value = all.get(key);
        return value == null ? null : String.valueOf(value);
    }
}
