#include "AndroidEntry.h"

#include <string>

#include "BuildSettings.h"
#include "GameApplication.h"
#include "JavaBridge.h"
#include "JniHost.h"
#include "NativeMethods.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#ifndef BJ_JNI_ACTIVITY_CLASS
#error "BJ_JNI_ACTIVITY_CLASS: the class path of the host activity is a build setting"
#endif

namespace jniglue {

namespace {

// Made for the life of the process (JNI_OnUnload ends them); never destroyed at exit, when
// the engine's own singletons may already be gone.
JniHost* gHost = nullptr;
GameApplication* gApplication = nullptr;

}  // namespace

GameApplication* createApplication() {
    if (gApplication) return gApplication;
    if (!gHost) {
        eng::log("jni: createApplication before JNI_OnLoad");
        return nullptr;
    }
    // The app's own data directory: the engine's writable path where the platform gave one.
    std::string dataDirectory = eng::FileUtils::getInstance()->getWritablePath();
    if (dataDirectory.empty()) dataDirectory = std::string("/data/data/") + BJ_PACKAGE_ID + "/";
    GamePlatform platform;
    platform.http = eng::HttpClient::getInstance();
    platform.host = gHost;
    platform.trackingUrl = BJ_TRACKING_URL;
    platform.dataDirectory = dataDirectory;
    if (eng::PreferenceStore::getInstance()->getDirectory().empty())
        platform.preferenceDirectory = dataDirectory;
    platform.versionName = gHost->getVersionName().value_or("");
    gApplication = new GameApplication(platform);
    return gApplication;
}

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
    delete jniglue::gApplication;
    jniglue::gApplication = nullptr;
    delete jniglue::gHost;
    jniglue::gHost = nullptr;
    jniglue::setJavaVM(nullptr);
}

}  // extern "C"
