// The offer bar's two natives of the host's Java class com/zindle/morvi/template/PubShareService,
// exported by the standard JNI naming rule. Java calls them on any of its threads; they only hand
// their work to the game thread, where it runs at the next frame. They live beside the bar so the
// services below the toolkit never reach up to a widget.
#include <jni.h>

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "ui/promo/RMAutoWarnVideo.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_showWarnVideo(JNIEnv*, jclass) {
    engine::Director::getInstance()->getScheduler()->performFunctionInGameThread(
        [] { RMAutoWarnVideo::getInstance()->showWarnVideo(); });
}

JNIEXPORT void JNICALL Java_com_zindle_morvi_template_PubShareService_removeWarnVideo(JNIEnv*, jclass) {
    engine::Director::getInstance()->getScheduler()->performFunctionInGameThread(
        [] { RMAutoWarnVideo::getInstance()->removeWarn(); });
}

} // extern "C"
