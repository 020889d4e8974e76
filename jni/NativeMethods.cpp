#include "NativeMethods.h"

#include <functional>
#include <string>

#include "HostReports.h"
#include "JavaBridge.h"
#include "engine/Director.h"
#include "engine/Log.h"

namespace jniglue {

namespace {

// Each call is queued as it arrives (on whatever thread the activity calls from, Android's UI
// thread as a rule) and carried out by the game's thread at the start of its next frame, in
// the order the calls came. Texts are read here, while the caller's references are valid.
void queue(std::function<void()> call) {
    eng::Director::getInstance()->runOnMainThread(std::move(call));
}

// The second argument is the activity class (or the activity, for a method declared without
// static); none of them needs it.

void JNICALL interAdViewOpen(JNIEnv*, jobject) {
    queue(hostReports::interAdViewOpen);
}

void JNICALL interAdViewClose(JNIEnv*, jobject) {
    queue(hostReports::interAdViewClose);
}

void JNICALL nativePaySuccess(JNIEnv* env, jobject, jint chips, jstring orderId, jstring goodsId) {
    const std::string order = toUtf8(env, orderId).value_or("");
    const std::string goods = toUtf8(env, goodsId).value_or("");
    // The order id is what keeps a purchase the store reports twice from being credited twice:
    // without one, every report would be credited again.
    if (order.empty()) {
        eng::log("jni: nativePaySuccess without an order id refused (%d chips, goods %s)",
                 static_cast<int>(chips), goods.c_str());
        return;
    }
    queue([chips = static_cast<int>(chips), order, goods] {
        hostReports::paySuccess(chips, order, goods);
    });
}

void JNICALL nativeWapGoodsItemNumber(JNIEnv*, jobject, jint count) {
    queue([count = static_cast<int>(count)] { hostReports::wapGoodsItemNumber(count); });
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
