#pragma once
// The library's native entry on Android.
//
// JNI_OnLoad (when the activity loads the library): keeps the Java VM, finds the host
// activity class (the build setting BJ_JNI_ACTIVITY_CLASS, found with the library's class
// loader), binds the four native methods on it and makes the JNI host over its static
// methods. A class that cannot be found is logged; every host call then falls back.
//
// createApplication (when the engine's Android side first initialises the native side,
// before any scene runs): creates the one GameApplication on the Android platform parts:
// the data files, the engine's audio and clock, the HTTP client with the tracking address of
// the build, and the JNI host. The data directory is the engine's writable path, by default
// "/data/data/<package>/", which also holds the preference store.
//
// JNI_OnUnload: ends the application and lets the class go.
//
// Everything here, and every native call, runs on the engine's main thread.
#include <jni.h>

class GameApplication;

namespace jniglue {

class JniHost;

// Creates the application the first time; later calls return the same one. Null before
// JNI_OnLoad.
GameApplication* createApplication();
// The host JNI_OnLoad made (null before it).
JniHost* host();

}  // namespace jniglue

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
}
