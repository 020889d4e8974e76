#pragma once
// The one Java VM of a test process, with the test host activities on its class path and
// the VM's checking of JNI use turned on. Made on first use, on the calling thread (the
// tests' main thread, which it then knows); it lasts until the process ends.
#include <jni.h>

#include <string>

namespace testjvm {

JavaVM* vm();
JNIEnv* env();

// Static calls into a test class (by class path), failing the test on a Java exception.
void callVoid(const char* className, const char* method, const char* signature, ...);
std::string callText(const char* className, const char* method);

}  // namespace testjvm
