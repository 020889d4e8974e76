#pragma once
// The host interface over JNI: each request calls a static method of the activity class.
// The fourteen methods are looked up once, by exact name and signature, when the host is
// made; one the class does not have (or has with another signature) is skipped from then on
// and its caller gets the fallback (GameApplication's fixed texts). A call that throws is
// logged and treated as having no answer; a null text is no answer. No Java exception is
// ever left pending.
//
// Main thread only (see JavaBridge.h): on another thread every call falls back.
#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "GameHost.h"
#include "JniPreferences.h"

namespace jniglue {

class JniHost : public GameHost {
public:
    // The static methods of the host activity, with their JNI signatures.
    struct Method {
        const char* name;
        const char* signature;
    };
    static constexpr Method kMethods[] = {
        {"showInterAdView", "()V"},
        {"setRecommend", "(Ljava/lang/String;)V"},
        {"getVersionName", "()Ljava/lang/String;"},
        {"getGoodsItemNumber", "()V"},
        {"startCoinCarAct", "()V"},
        {"rate", "()V"},
        {"moreGame", "()V"},
        {"buyChips", "()V"},
        {"getPackageId", "()Ljava/lang/String;"},
        {"getOSVersion", "()Ljava/lang/String;"},
        {"getDeviceId", "()Ljava/lang/String;"},
        {"getCountry", "()Ljava/lang/String;"},
        {"getLanguage", "()Ljava/lang/String;"},
        {"getBrand", "()Ljava/lang/String;"},
    };
    static constexpr int kMethodCount = sizeof(kMethods) / sizeof(kMethods[0]);

    // Looks the methods up on `activity` (which may be null: every call then falls back) and
    // keeps a global reference to the class.
    JniHost(JNIEnv* env, jclass activity);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Whether the method of that name was found.
    bool hasMethod(const std::string& name) const;

    void showInterAdView() override;
    void setRecommend(const std::string& url) override;
    std::optional<std::string> getVersionName() override;
    void getGoodsItemNumber() override;
    void startCoinCarAct() override;
    void rate() override;
    void moreGame() override;
    void buyChips() override;
    std::optional<std::string> getPackageId() override;
    std::optional<std::string> getOSVersion() override;
    std::optional<std::string> getDeviceId() override;
    std::optional<std::string> getCountry() override;
    std::optional<std::string> getLanguage() override;
    std::optional<std::string> getBrand() override;
    // Android's shared preferences, when the activity has the two methods for them.
    eng::PreferenceBackend* preferences() override;

private:
    // Positions in kMethods.
    enum Index : int {
        kShowInterAdView,
        kSetRecommend,
        kGetVersionName,
        kGetGoodsItemNumber,
        kStartCoinCarAct,
        kRate,
        kMoreGame,
        kBuyChips,
        kGetPackageId,
        kGetOSVersion,
        kGetDeviceId,
        kGetCountry,
        kGetLanguage,
        kGetBrand,
    };
    static_assert(kGetBrand + 1 == kMethodCount, "one index per host method");

    // The environment for calling method `index`, or null when the call must be skipped.
    JNIEnv* callable(int index) const;
    void callVoid(int index);
    void callVoid(int index, const std::string& argument);
    std::optional<std::string> callText(int index);

    JavaVM* vm_ = nullptr;
    jclass activity_ = nullptr;  // global reference
    jmethodID methods_[kMethodCount] = {};
    std::unique_ptr<JniPreferences> preferences_;
};

}  // namespace jniglue
