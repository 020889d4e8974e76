/*
 * Starts one Java VM inside the test process on first use and lets tests call static Java methods
 * by name. vm() and env() both create the VM on demand and share it through two globals; the call
 * helpers go through env(), find the class and method, make the call and drop their local
 * references. A missing class or method, or a Java exception, becomes a test failure and is
 * cleared, so that later JNI calls start without a pending one.
 */
#include "TestJvm.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "JavaBridge.h"

#if defined(__SANITIZE_ADDRESS__)
#define BJ_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test sits in its own #if because a compiler without __has_feature could not parse the call.
#define BJ_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef BJ_ADDRESS_SANITIZER
// The Java VM catches SIGSEGV itself (implicit null checks, safepoint polls): the sanitizer
// must leave that signal to it. And the memory the VM keeps for the life of the process is
// not this program's leak.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n";
}
#endif

namespace testjvm {

namespace {

JavaVM* gVm = nullptr;
// A JNIEnv belongs to one thread, here the one that created the VM, so the helpers must run on
// that thread.
JNIEnv* gEnv = nullptr;

void create() {
    std::string classPath = std::string("-Djava.class.path=") + BJ_JNI_TEST_CLASSPATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know stops the start instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&gVm, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "cannot start the Java VM";
        // With gVm null, the next call of vm() or env() tries to start the VM again.
        gVm = nullptr;
        return;
    }
    gEnv = static_cast<JNIEnv*>(env);
}

// The class and method, or null with the test failed.
jclass findClass(const char* className) {
    jclass type = env()->FindClass(className);
    if (!type || env()->ExceptionCheck()) {
        env()->ExceptionDescribe();
        env()->ExceptionClear();
        ADD_FAILURE() << "no test class " << className;
        return nullptr;
    }
    return type;
}

}  // namespace

JavaVM* vm() {
    if (!gVm) create();
    return gVm;
}

JNIEnv* env() {
    if (!gVm) create();
    return gEnv;
}

// The variable arguments carry no types, so they must match the JNI signature exactly: "(I)V"
// takes one jint.
void callVoid(const char* className, const char* method, const char* signature, ...) {
    jclass type = findClass(className);
    if (!type) return;
    jmethodID id = env()->GetStaticMethodID(type, method, signature);
    if (!id) {
        env()->ExceptionClear();
        ADD_FAILURE() << "no test method " << method << signature;
        env()->DeleteLocalRef(type);
        return;
    }
    va_list arguments;
    va_start(arguments, signature);
    env()->CallStaticVoidMethodV(type, id, arguments);
    va_end(arguments);
    EXPECT_FALSE(env()->ExceptionCheck()) << method << " threw";
    env()->ExceptionClear();
    // This thread does not return to Java, which would free local references, so they would pile
    // up if not deleted here.
    env()->DeleteLocalRef(type);
}

std::string callText(const char* className, const char* method) {
    jclass type = findClass(className);
    if (!type) return "";
    jmethodID id = env()->GetStaticMethodID(type, method, "()Ljava/lang/String;");
    std::string result;
    if (!id) {
        env()->ExceptionClear();
        ADD_FAILURE() << "no test method " << method;
    } else {
        auto text = static_cast<jstring>(env()->CallStaticObjectMethod(type, id));
        EXPECT_FALSE(env()->ExceptionCheck()) << method << " threw";
        env()->ExceptionClear();
        // A null answer reads as "<null>", which keeps it apart from an empty text.
        result = jniglue::toUtf8(env(), text).value_or("<null>");
        if (text) env()->DeleteLocalRef(text);
    }
    env()->DeleteLocalRef(type);
    return result;
}

}  // namespace testjvm
