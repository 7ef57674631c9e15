// The shared library the host loads exports every AppConfig native under its JNI name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#ifndef LQT_GAME_JNI_LIBRARY
#error "LQT_GAME_JNI_LIBRARY must name the game's shared library"
#endif

// Loads the game's shared library and looks up the JNI symbol of each listed AppConfig native, so
// a renamed or dropped export is caught here by name instead of as an UnsatisfiedLinkError in
// Java.
TEST(GameJniExports, EveryAppConfigNativeIsExported) {
    // RTLD_NOW resolves the library's undefined functions at load, so a missing dependency fails
    // the assertion below.
    void* library = dlopen(LQT_GAME_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* method :
         {"getIsStickee", "getIsFriendGame", "getFriendGameRate", "getIsMoreGame", "getShowCBRateMiniGame",
          "getShowCBRateGame", "getHBannerShowTime", "getCustomCBDataTheId", "getCustomCBDataName",
          "getCustomCBDataBundleId", "getCustomCBDataStoreURL", "getCustomCBDataLocalImagePath",
          "setCurrentCustomCBShowed"}) {
        const std::string name = std::string("Java_com_zindle_morvi_template_AppConfig_") + method;
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
    dlclose(library);
}
