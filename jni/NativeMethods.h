#pragma once
// The four native methods of the host activity class, declared there as
//
//   static native void interAdViewOpen();                                    // ()V
//   static native void interAdViewClose();                                   // ()V
//   static native void nativePaySuccess(int chips, String orderId, String goodsId);
//                                                  // (ILjava/lang/String;Ljava/lang/String;)V
//   static native void nativeWapGoodsItemNumber(int count);                  // (I)V
//
// and bound with RegisterNatives, so the library needs no exported Java_... names. They may be
// called on any thread the Java VM knows: each call is queued and the game's thread carries
// it out at the start of its next frame (the game itself does no locking). A purchase without
// an order id is refused with a log line.
#include <jni.h>

namespace jniglue {

struct NativeMethod {
    const char* name;
    const char* signature;
    void* function;
};
extern const NativeMethod kNativeMethods[4];

// Binds each native method on `activity` on its own, so one the class does not declare is
// logged and skipped and the others still work. Returns how many were bound.
int registerNativeMethods(JNIEnv* env, jclass activity);

}  // namespace jniglue
