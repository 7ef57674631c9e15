#include "services/AppConfigLock.h"

std::recursive_mutex& AppConfigLock::mutex() {
    // Leaked on purpose: a Java thread may still ask while the process exits.
    static auto* shared = new std::recursive_mutex();
    return *shared;
}
