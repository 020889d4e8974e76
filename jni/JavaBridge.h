#pragma once
// The Java side as the glue sees it: the process's Java VM, the JNI environment of the
// calling thread, safe conversion of texts both ways and the clearing of Java exceptions.
//
// Main thread only: the engine, the game and every native call of the host activity run on
// one thread, which the Java VM knows (it is the activity's, or attached by the platform).
// A thread the VM does not know gets no environment, and the calls it makes fall back.
#include <jni.h>

#include <optional>
#include <string>

namespace jniglue {

// The VM of the process (set by JNI_OnLoad); null before that and after JNI_OnUnload.
void setJavaVM(JavaVM* vm);
JavaVM* javaVM();
// The calling thread's environment in `vm`, or null (no VM, or a thread the VM does not
// know); currentEnv() in the VM of the process.
JNIEnv* envOf(JavaVM* vm);
JNIEnv* currentEnv();

// A Java exception pending on `env` is logged under `what` and cleared. True when there was
// one. Every JNI call that may throw is followed by this, so none is left pending.
bool clearException(JNIEnv* env, const char* what);

// A Java string as UTF-8: pairs of surrogates become one character, a lone surrogate
// becomes U+FFFD and U+0000 stays a zero byte (unlike the VM's modified UTF-8). A null
// string gives none.
std::optional<std::string> toUtf8(JNIEnv* env, jstring text);
// A new local Java string from UTF-8; a byte sequence that is not UTF-8 gives U+FFFD per
// bad byte. Null (with nothing pending) only when the VM is out of memory.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

// The conversions themselves, without a VM.
std::string utf16ToUtf8(const jchar* text, jsize length);
std::u16string utf8ToUtf16(const std::string& utf8);

}  // namespace jniglue
