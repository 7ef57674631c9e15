// The natives of the host's Java class com/zindle/morvi/template/PubShareService, exported by the
// standard JNI naming rule (the offer bar's two, showWarnVideo and removeWarnVideo, live beside
// the bar in ui/promo/RMAutoWarnVideoNatives.cpp). Java calls them on any of its threads; the
// log lines and the writable directory are done on the calling thread.
#include <jni.h>

#include <string>

#include "services/GameSharedService.h"
#include "services/PXSharers.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/jni/JniStrings.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_pictureDidSave(JNIEnv*, jclass, jint result) {
    PXSharers::pictureDidSave(result);
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_changeTotalMoney(JNIEnv*, jclass, jint) {}

// The offer it describes (flag, icon URL, app name, app URL, app id, local URL) is not used.
JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_didReceiveRewardResponse(
    JNIEnv*, jclass, jboolean, jstring, jstring, jstring, jstring, jstring) {
    engine::log(">>>>>>Response1");
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_didFailToReceiveRewardResponse(JNIEnv*, jclass) {
    engine::log(">>>>>>Response3");
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_didCompleteVideo(JNIEnv*, jclass) {
    GameSharedService::getGameInstance()->onVideoCompleted();
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_onUnityAdsVideoCompleted(JNIEnv*, jclass) {
    GameSharedService::getGameInstance()->onVideoCompleted();
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_endDirector(JNIEnv*, jclass) {
    engine::log("---endDirector");
}

// The file utilities guard the setting, so the game thread never reads half a path, and add the
// trailing "/" a bare folder lacks. A null or empty path names no folder: the directory stays.
JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_setWritablePaht(JNIEnv* env, jclass,
                                                                                       jstring path) {
    const std::string folder = engine::javaStringToUtf8(env, path);
    if (folder.empty()) {
        engine::log("setWritablePaht: no folder given; the writable directory stays %s",
                    engine::FileUtils::getInstance()->getWritablePath().c_str());
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(folder);
}

} // extern "C"
