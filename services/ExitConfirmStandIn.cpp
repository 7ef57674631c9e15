/*
 * Holds one installed question function and, where no Java VM exists, runs it and schedules the
 * end of the game on a yes. A mutex guards the function, so it can be replaced on one thread while
 * another is asking.
 */
#include "services/ExitConfirmStandIn.h"

#include <mutex>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/jni/JniHelper.h"

namespace {

struct Installed {
    std::mutex mutex;
    ExitConfirmStandIn::Asker asker;
};

Installed& installed() {
    static auto* shared = new Installed();
    return *shared;
}

} // namespace

void ExitConfirmStandIn::install(Asker asker) {
    std::lock_guard<std::mutex> lock(installed().mutex);
    installed().asker = std::move(asker);
}

bool ExitConfirmStandIn::answer() {
    if (engine::JniHelper::getJavaVM()) return false;
    // The asker is copied so that it runs without the mutex. It may wait long for the player, and
    // if it called install() with the mutex held it would deadlock.
    Asker asker;
    {
        std::lock_guard<std::mutex> lock(installed().mutex);
        asker = installed().asker;
    }
    if (!asker) return false;
    if (asker()) {
        engine::log("ExitConfirmStandIn: the player chose to quit");
        engine::Director::getInstance()->getScheduler()->performFunctionInGameThread(
            [] { engine::Director::getInstance()->end(); });
    }
    // True after a no as well: the question has been put, so the caller must not ask it again.
    return true;
}
