#pragma once
// The library's native entry on Android.
//
// JNI_OnLoad (when the activity loads the library): keeps the Java VM, finds the host
// activity class (the build setting BJ_JNI_ACTIVITY_CLASS, found with the library's class
// loader), binds the four native methods on it and makes the JNI host over its static
// methods. A class that cannot be found is logged; every host call then falls back.
//
// The Android start-up (AndroidStartup.h) then runs the game on that host, as the desktop's
// runs it on the desktop's host.
//
// JNI_OnUnload: ends the host and lets the class go.
//
// Everything here runs on the thread that loads the library; the native calls may come from
// any thread the Java VM knows (NativeMethods.h).
#include <jni.h>

namespace jniglue {

class JniHost;

// The host JNI_OnLoad made (null before it).
JniHost* host();

}  // namespace jniglue

extern "C" {
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
}
