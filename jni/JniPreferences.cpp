#include "JniPreferences.h"

#include "JavaBridge.h"
#include "engine/Log.h"

namespace jniglue {

namespace {

jmethodID staticMethod(JNIEnv* env, jclass type, const JniPreferences::Method& wanted) {
    jmethodID method = env->GetStaticMethodID(type, wanted.name, wanted.signature);
    if (clearException(env, wanted.name) || !method) {
        eng::log("jni: the host activity has no static %s%s: preferences stay in their file",
                 wanted.name, wanted.signature);
        return nullptr;
    }
    return method;
}

}  // namespace

JniPreferences::JniPreferences(JNIEnv* env, jclass activity) : activity_(activity) {
    if (!env || !activity || env->GetJavaVM(&vm_) != JNI_OK) return;
    get_ = staticMethod(env, activity, kGet);
    set_ = staticMethod(env, activity, kSet);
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
    JNIEnv* env = callable(kGet.name);
    if (!env) return std::nullopt;
    jstring name = newJavaString(env, key);
    if (!name) return std::nullopt;
    auto text = static_cast<jstring>(env->CallStaticObjectMethod(activity_, get_, name));
    env->DeleteLocalRef(name);
    if (clearException(env, kGet.name)) return std::nullopt;
    std::optional<std::string> result = toUtf8(env, text);
    if (text) env->DeleteLocalRef(text);
    return result;
}

bool JniPreferences::setValue(const std::string& key, const std::optional<std::string>& value) {
    JNIEnv* env = callable(kSet.name);
    if (!env) return false;
    jstring name = newJavaString(env, key);
    jstring text = value ? newJavaString(env, *value) : nullptr;
    bool kept = false;
    if (name && (text || !value)) {
        kept = env->CallStaticBooleanMethod(activity_, set_, name, text) == JNI_TRUE;
        if (clearException(env, kSet.name)) kept = false;
    }
    if (text) env->DeleteLocalRef(text);
    if (name) env->DeleteLocalRef(name);
    return kept;
}

}  // namespace jniglue
