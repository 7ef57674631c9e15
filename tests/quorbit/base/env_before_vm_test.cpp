// JniBridge::getEnv before the host has handed over the Java VM: it answers null without reading
// the per-thread key, which does not exist yet. Reading a key that was never created reads
// whatever another library keeps under that number and would hand it out as an environment.
//
// A program of its own: it stands in for pthread_getspecific (counting the calls, then passing
// them on), and no test in it may set the VM.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>

#include "quorbit/Platform/jni/JniBridge.h"
#include "quorbit/Platform/jni/JniMethodRef.h"

namespace {

std::atomic<bool> gCounting{false};
std::atomic<int> gKeyReads{0};

} // namespace

extern "C" void* pthread_getspecific(pthread_key_t key) {
    using Real = void* (*)(pthread_key_t);
    static const Real real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "pthread_getspecific"));
    if (gCounting) ++gKeyReads;
    return real ? real(key) : nullptr;
}

namespace {

TEST(JniBridgeBeforeTheVm, LookupsFailSoftlyWithoutReadingTheThreadKey) {
    gKeyReads = 0;
    gCounting = true;
    JNIEnv* env = quorbit::JniBridge::getEnv();
    gCounting = false;
    EXPECT_EQ(env, nullptr);
    EXPECT_EQ(gKeyReads.load(), 0);

    // A lookup goes through the same first step, and says so in the log.
    quorbit::JniMethodRef ref;
    EXPECT_FALSE(quorbit::JniBridge::getStaticMethodInfo(ref, "com/taldo/morvigameshow/QBHelper", "getDeviceId",
                                                         "()Ljava/lang/String;"));
    EXPECT_EQ(ref.env, nullptr);
}

} // namespace
