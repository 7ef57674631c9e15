#include "quorbit/Base/Defines/Error.h"

#include <mutex>

#include "quorbit/Base/Defines/Console.h"
#include "quorbit/Base/Defines/StringUtil.h"
#include "quorbit/Managers/Schedule.h"

namespace quorbit {
namespace {

const char* const kDomainNames[] = {"NoError",         "Undefine",      "JsonError",         "NetworkError",
                                    "FileSystemError", "DatabaseError", "ServerReturnError", "StoreError"};

// The slot is set at start, before any request can fail; the lock only keeps a late
// replacement (tests install and remove callbacks) from tearing a copy in progress.
std::mutex& slotLock() {
    static std::mutex lock;
    return lock;
}

Error::Callback& slot() {
    static Error::Callback callback;
    return callback;
}

Error::Callback currentCallback() {
    std::lock_guard<std::mutex> lock(slotLock());
    return slot();
}

} // namespace

Error::Error(Domain domain, const std::string& event, const std::string& reason)
    : _domain(domain), _event(event), _reason(reason) {}

const char* Error::domainName(Domain domain) {
    const int index = static_cast<int>(domain);
    if (index < 0 || index >= static_cast<int>(sizeof kDomainNames / sizeof kDomainNames[0])) {
        return kDomainNames[Undefine];
    }
    return kDomainNames[index];
}

void Error::handleError(Domain domain, const std::string& event, const std::string& reason) {
    Console::log("Quorbit Error(%d):(%s)%s", static_cast<int>(domain), event.c_str(), reason.c_str());
    if (!currentCallback()) return;
    std::string name = StringUtil::format("QBError_%s", domainName(domain));
    Schedule::getInstance()->performFunctionInMainThread([name, event, reason] {
        Callback callback = currentCallback();
        if (callback) callback(name, event, reason);
    });
}

void Error::setCallback(const Callback& callback) {
    std::lock_guard<std::mutex> lock(slotLock());
    slot() = callback;
}

} // namespace quorbit
