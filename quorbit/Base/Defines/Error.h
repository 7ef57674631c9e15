// SDK errors. Every failure of the SDK goes through Error::handleError: it is logged at once on
// the calling thread and, when an error callback is installed, handed to that callback on the SDK
// main thread (as "QBError_" and the domain name, the event, the reason), in posting order.
#pragma once

#include <functional>
#include <string>

namespace quorbit {

class Error {
public:
    enum Domain : int {
        NoError = 0,
        Undefine = 1,
        JsonError = 2,
        NetworkError = 3,
        FileSystemError = 4,
        DatabaseError = 5,
        ServerReturnError = 6,
        StoreError = 7,
    };

    using Callback = std::function<void(const std::string& name, const std::string& event, const std::string& reason)>;

    Error(Domain domain, const std::string& event, const std::string& reason);

    virtual Domain getErrorDomain() const { return _domain; }
    virtual void setErrorDomain(Domain domain) { _domain = domain; }
    virtual std::string getEvent() const { return _event; }
    virtual void setEvent(std::string event) { _event = std::move(event); }
    virtual const std::string& getReason() const { return _reason; }
    virtual void setReason(const std::string& reason) { _reason = reason; }

    // Logs "Quorbit Error(<domain>):(<event>)<reason>" and posts the callback call. Any thread.
    static void handleError(Domain domain, const std::string& event, const std::string& reason);
    // Replaces the callback; an empty one stops the hand-over (errors are then only logged).
    static void setCallback(const Callback& callback);

    // "NoError", "Undefine", "JsonError", ...; "Undefine" for a value outside the eight domains.
    static const char* domainName(Domain domain);

private:
    Domain _domain;
    std::string _event;
    std::string _reason;
};

} // namespace quorbit
