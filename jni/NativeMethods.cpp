#include "NativeMethods.h"

#include <string>

#include "HostReports.h"
#include "JavaBridge.h"
#include "engine/Log.h"

namespace jniglue {

namespace {

// The second argument is the activity class (or the activity, for a method declared without
// static); none of them needs it.

void JNICALL interAdViewOpen(JNIEnv*, jobject) {
    hostReports::interAdViewOpen();
}

void JNICALL interAdViewClose(JNIEnv*, jobject) {
    hostReports::interAdViewClose();
}

void JNICALL nativePaySuccess(JNIEnv* env, jobject, jint chips, jstring orderId, jstring goodsId) {
    // A missing id is passed on as an empty text; the purchase still counts.
    const std::string order = toUtf8(env, orderId).value_or("");
    const std::string goods = toUtf8(env, goodsId).value_or("");
    hostReports::paySuccess(static_cast<int>(chips), order, goods);
}

void JNICALL nativeWapGoodsItemNumber(JNIEnv*, jobject, jint count) {
    hostReports::wapGoodsItemNumber(static_cast<int>(count));
}

}  // namespace

const NativeMethod kNativeMethods[4] = {
    {"interAdViewOpen", "()V", reinterpret_cast<void*>(&interAdViewOpen)},
    {"interAdViewClose", "()V", reinterpret_cast<void*>(&interAdViewClose)},
    {"nativePaySuccess", "(ILjava/lang/String;Ljava/lang/String;)V",
     reinterpret_cast<void*>(&nativePaySuccess)},
    {"nativeWapGoodsItemNumber", "(I)V", reinterpret_cast<void*>(&nativeWapGoodsItemNumber)},
};

int registerNativeMethods(JNIEnv* env, jclass activity) {
    if (!env || !activity) return 0;
    int bound = 0;
    for (const NativeMethod& method : kNativeMethods) {
        JNINativeMethod entry{const_cast<char*>(method.name), const_cast<char*>(method.signature),
                              method.function};
        const bool failed = env->RegisterNatives(activity, &entry, 1) != JNI_OK;
        if (clearException(env, method.name) || failed) {
            eng::log("jni: the host activity declares no native %s%s: not bound", method.name,
                     method.signature);
        } else {
            ++bound;
        }
    }
    return bound;
}

}  // namespace jniglue
