#include "JniHost.h"

#include "JavaBridge.h"
#include "engine/Log.h"

namespace jniglue {

JniHost::JniHost(JNIEnv* env, jclass activity) {
    if (!env || !activity) {
        eng::log("jni: no host activity class: every host call falls back");
        return;
    }
    if (env->GetJavaVM(&vm_) != JNI_OK) vm_ = nullptr;
    activity_ = static_cast<jclass>(env->NewGlobalRef(activity));
    for (int i = 0; i < kMethodCount; ++i) {
        methods_[i] = env->GetStaticMethodID(activity_, kMethods[i].name, kMethods[i].signature);
        if (clearException(env, kMethods[i].name) || !methods_[i]) {
            methods_[i] = nullptr;
            eng::log("jni: the host activity has no static %s%s: it falls back", kMethods[i].name,
                     kMethods[i].signature);
        }
    }
    preferences_ = std::make_unique<JniPreferences>(env, activity_);
}

JniHost::~JniHost() {
    if (!activity_) return;
    if (JNIEnv* env = envOf(vm_)) env->DeleteGlobalRef(activity_);
}

bool JniHost::hasMethod(const std::string& name) const {
    for (int i = 0; i < kMethodCount; ++i) {
        if (name == kMethods[i].name) return methods_[i] != nullptr;
    }
    return false;
}

JNIEnv* JniHost::callable(int index) const {
    if (!methods_[index]) return nullptr;
    JNIEnv* env = envOf(vm_);
    if (!env) {
        eng::log("jni: %s called on a thread the Java VM does not know: skipped",
                 kMethods[index].name);
        return nullptr;
    }
    // Whatever a caller left pending would make the call itself illegal.
    clearException(env, "an exception left pending before a host call");
    return env;
}

void JniHost::callVoid(int index) {
    if (JNIEnv* env = callable(index)) {
        env->CallStaticVoidMethod(activity_, methods_[index]);
        clearException(env, kMethods[index].name);
    }
}

void JniHost::callVoid(int index, const std::string& argument) {
    JNIEnv* env = callable(index);
    if (!env) return;
    jstring text = newJavaString(env, argument);
    if (!text) return;
    env->CallStaticVoidMethod(activity_, methods_[index], text);
    clearException(env, kMethods[index].name);
    env->DeleteLocalRef(text);
}

std::optional<std::string> JniHost::callText(int index) {
    JNIEnv* env = callable(index);
    if (!env) return std::nullopt;
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity_, methods_[index]));
    if (clearException(env, kMethods[index].name)) return std::nullopt;
    std::optional<std::string> result = toUtf8(env, text);
    if (text) env->DeleteLocalRef(text);
    return result;
}

void JniHost::showInterAdView() {
    callVoid(kShowInterAdView);
}

void JniHost::setRecommend(const std::string& url) {
    callVoid(kSetRecommend, url);
}

std::optional<std::string> JniHost::getVersionName() {
    return callText(kGetVersionName);
}

void JniHost::getGoodsItemNumber() {
    callVoid(kGetGoodsItemNumber);
}

void JniHost::startCoinCarAct() {
    callVoid(kStartCoinCarAct);
}

void JniHost::rate() {
    callVoid(kRate);
}

void JniHost::moreGame() {
    callVoid(kMoreGame);
}

void JniHost::buyChips() {
    callVoid(kBuyChips);
}

std::optional<std::string> JniHost::getPackageId() {
    return callText(kGetPackageId);
}

std::optional<std::string> JniHost::getOSVersion() {
    return callText(kGetOSVersion);
}

std::optional<std::string> JniHost::getDeviceId() {
    return callText(kGetDeviceId);
}

std::optional<std::string> JniHost::getCountry() {
    return callText(kGetCountry);
}

std::optional<std::string> JniHost::getLanguage() {
    return callText(kGetLanguage);
}

std::optional<std::string> JniHost::getBrand() {
    return callText(kGetBrand);
}

eng::PreferenceBackend* JniHost::preferences() {
    return preferences_ && preferences_->usable() ? preferences_.get() : nullptr;
}

}  // namespace jniglue
