// Loads the real shared library into the VM the way the host does (System.load).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "tests/support/jvm/JavaNatives.h"
#include "tests/support/jvm/JavaVm.h"

#ifndef LQT_GAME_JNI_LIBRARY
#error "LQT_GAME_JNI_LIBRARY must name the game's shared library"
#endif

namespace {

TEST(GameJni, LoadsIntoTheVmAndItsLoadHookKeepsTheVm) {
    testkit::JavaVm& vm = testkit::JavaVm::instance();
    testkit::JavaOutcome loaded =
        testkit::JavaNatives::call("com/lqt/testkit/NativeCaller", "load", {std::string(LQT_GAME_JNI_LIBRARY)});
    ASSERT_FALSE(loaded.threw()) << loaded.exception;

    void* library = dlopen(LQT_GAME_JNI_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "JNI_OnLoad"), nullptr);
    EXPECT_NE(dlsym(library, "engine_android_app_init"), nullptr);
    // The library's own JNI utilities hold the VM that loaded it.
    using GetJavaVM = JavaVM* (*)();
    auto getJavaVM = reinterpret_cast<GetJavaVM>(dlsym(library, "_ZN6engine9JniHelper9getJavaVMEv"));
    ASSERT_NE(getJavaVM, nullptr);
    EXPECT_EQ(getJavaVM(), vm.vm());
    dlclose(library);
}

} // namespace
