#include "JniPreferences.h"

#include "JavaBridge.h"
#include "engine/Log.h"

namespace jniglue {

namespace {

constexpr const char* kGet = "getPreference";
constexpr const char* kGetSignature = "(Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kSet = "setPreference";
constexpr const char* kSetSignature = "(Ljava/lang/String;Ljava/lang/String;)Z";

jmethodID staticMethod(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    if (clearException(env, name) || !method) {
        eng::log("jni: the host activity has no static %s%s: preferences stay in their file", name,
                 signature);
        return nullptr;
    }
    return method;
}

}  // namespace

JniPreferences::JniPreferences(JNIEnv* env, jclass activity) : activity_(activity) {
    if (!env || !activity || env->GetJavaVM(&vm_) != JNI_OK) return;
    get_ = staticMethod(env, activity, kGet, kGetSignature);
    set_ = staticMethod(env, activity, kSet, kSetSignature);
}

JNIEnv* JniPreferences::callable(const char* what) const {
    if (!usable()) return nullptr;
    JNIEnv* env = envOf(vm_);
    if (!env) {
        eng::log("jni: %s called on a thread the Java VM does not know: skipped", what);
        return nullptr;
    }
    clearException(env, "an exception left pending before a preference call");
    return env;
}

std::optional<std::string> JniPreferences::value(const std::string& key) const {
    JNIEnv* env = callable(kGet);
    if (!env) return std::nullopt;
    jstring name = newJavaString(env, key);
    if (!name) return std::nullopt;
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity_, get_, name));
    env->DeleteLocalRef(name);
    if (clearException(env, kGet)) return std::nullopt;
    std::optional<std::string> result = toUtf8(env, text);
    if (text) env->DeleteLocalRef(text);
    return result;
}

bool JniPreferences::setValue(const std::string& key, const std::optional<std::string>& value) {
    JNIEnv* env = callable(kSet);
    if (!env) return false;
    jstring name = newJavaString(env, key);
    jstring text = value ? newJavaString(env, *value) : nullptr;
    bool kept = false;
    if (name && (text || !value)) {
        kept = env->CallStaticBooleanMethod(activity_, set_, name, text) == JNI_TRUE;
        if (clearException(env, kSet)) kept = false;
    }
    if (text) env->DeleteLocalRef(text);
    if (name) env->DeleteLocalRef(name);
    return kept;
}

}  // namespace jniglue
