// The shared library the host loads exports every native of the SDK's Java classes.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#ifndef LQT_GAME_JNI_LIBRARY
#error "LQT_GAME_JNI_LIBRARY must name the game's shared library"
#endif

namespace {

TEST(GameJniQuorbitExports, EveryMorviGameShowAndBannerNativeIsExported) {
    void* library = dlopen(LQT_GAME_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* method : {"start", "cacheInterstitial", "hasInterstitial", "showInterstitial", "cacheStickee",
                               "showStickee", "hideStickee", "nativeMainLoop", "nativeSetContext", "nativeOnPause",
                               "nativeOnResume"}) {
        const std::string name = std::string("Java_com_taldo_morvigameshow_MorviGameShow_") + method;
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
    for (const char* method : {"onDisplay", "onClick", "onClose"}) {
        const std::string name = std::string("Java_com_taldo_morvigameshow_QBStickeeShower_") + method;
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
    dlclose(library);
}

} // namespace
