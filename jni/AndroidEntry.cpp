#include "AndroidEntry.h"

#include "JavaBridge.h"
#include "JniHost.h"
#include "NativeMethods.h"

#ifndef BJ_JNI_ACTIVITY_CLASS
#error "BJ_JNI_ACTIVITY_CLASS: the class path of the host activity is a build setting"
#endif

namespace jniglue {

namespace {

// Made for the life of the process (JNI_OnUnload ends it); never destroyed at exit, when the
// engine's own singletons may already be gone.
JniHost* gHost = nullptr;

}  // namespace

JniHost* host() {
    return gHost;
}

}  // namespace jniglue

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    if (jniglue::gHost) return JNI_VERSION_1_6;  // loaded already
    jniglue::setJavaVM(vm);
    JNIEnv* env = jniglue::currentEnv();
    if (!env) return JNI_ERR;
    jclass activity = env->FindClass(BJ_JNI_ACTIVITY_CLASS);
    if (jniglue::clearException(env, "finding the host activity " BJ_JNI_ACTIVITY_CLASS)) {
        activity = nullptr;
    }
    jniglue::registerNativeMethods(env, activity);
    jniglue::gHost = new jniglue::JniHost(env, activity);
    if (activity) env->DeleteLocalRef(activity);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    delete jniglue::gHost;
    jniglue::gHost = nullptr;
    jniglue::setJavaVM(nullptr);
}

}  // extern "C"
