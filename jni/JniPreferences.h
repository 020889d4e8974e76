#pragma once
// The engine's preference store on Android's shared preferences, through two static methods
// of the host activity:
//
//   static String getPreference(String key);                  // null: not held
//   static boolean setPreference(String key, String value);   // null value: remove the key
//
// Earlier versions of the game kept their records and settings there, under the store name
// the Android project's build setting gives; the game reads them back through this store.
// A value the activity keeps as a number or a flag reaches the game as its text.
//
// Main thread only (see JavaBridge.h): on another thread a read finds nothing and a write
// fails.
#include <jni.h>

#include "engine/PreferenceStore.h"

namespace jniglue {

class JniPreferences : public eng::PreferenceBackend {
public:
    // The two static methods, with their JNI signatures.
    struct Method {
        const char* name;
        const char* signature;
    };
    static constexpr Method kGet = {"getPreference", "(Ljava/lang/String;)Ljava/lang/String;"};
    static constexpr Method kSet = {"setPreference", "(Ljava/lang/String;Ljava/lang/String;)Z"};

    // Looks the two methods up on `activity` (a global reference that must outlive this).
    JniPreferences(JNIEnv* env, jclass activity);

    // Both methods were found: the store can be used.
    bool usable() const { return get_ && set_; }

    std::optional<std::string> value(const std::string& key) const override;
    bool setValue(const std::string& key, const std::optional<std::string>& value) override;

private:
    JNIEnv* callable(const char* what) const;

    JavaVM* vm_ = nullptr;
    jclass activity_ = nullptr;
    jmethodID get_ = nullptr;
    jmethodID set_ = nullptr;
};

}  // namespace jniglue
