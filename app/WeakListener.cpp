#include "app/WeakListener.h"

#include "services/AppConfig.h"
#include "services/CustomCBData.h"
#include "services/PXSpread.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

WeakListener* WeakListener::create() { return engine::createWithInit<WeakListener>(); }

bool WeakListener::init() { return Node::init(); }

// Scheduled on the director's scheduler directly: the listener never enters a scene, so a node
// timer would stay paused.
void WeakListener::refreshConfig() {
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { doRefreshConfig(dt); }, this, 0, 0,
                                                              kRefreshDelay, false, kRefreshKey);
}

void WeakListener::doRefreshConfig(float) { AppConfig::getInstance()->refreshConfig(); }

bool WeakListener::checkAppIsInstall(const CustomCBData& data) {
    return PXSpread::isAppInstalled(data.bundleId.c_str());
}
