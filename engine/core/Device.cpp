#include "engine/core/Device.h"

#include <atomic>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

namespace engine {

namespace {
std::atomic<bool> g_accelerometerOn{false};
std::atomic<double> g_accelerometerInterval{1.0 / 60};
} // namespace

void Device::setAccelerometerEnabled(bool enabled) { g_accelerometerOn = enabled; }
bool Device::isAccelerometerEnabled() { return g_accelerometerOn; }

void Device::setAccelerometerInterval(double seconds) {
    if (seconds > 0) g_accelerometerInterval = seconds;
}

double Device::getAccelerometerInterval() { return g_accelerometerInterval; }

void Device::queueAcceleration(const Acceleration& sample) {
    if (!g_accelerometerOn) return;
    Director::getInstance()->queueInput([sample] {
        EventAcceleration event(sample);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    });
}

void Device::reset() {
    g_accelerometerOn = false;
    g_accelerometerInterval = 1.0 / 60;
}

} // namespace engine
