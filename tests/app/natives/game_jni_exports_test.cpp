// The shared library the host loads exports every share-service native under its JNI name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#ifndef LQT_GAME_JNI_LIBRARY
#error "LQT_GAME_JNI_LIBRARY must name the game's shared library"
#endif

namespace {

TEST(GameJniExports, EveryShareServiceNativeIsExported) {
    void* library = dlopen(LQT_GAME_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* method : {"pictureDidSave", "changeTotalMoney", "didReceiveRewardResponse",
                               "didFailToReceiveRewardResponse", "didCompleteVideo", "onUnityAdsVideoCompleted",
                               "showWarnVideo", "removeWarnVideo", "endDirector", "setWritablePaht"}) {
        const std::string name = std::string("Java_com_zindle_morvi_template_PubShareService_") + method;
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    }
    dlclose(library);
}

} // namespace
