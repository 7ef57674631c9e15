/*
 * Keeps one process-wide set of origins with an off switch, and builds the two base addresses by
 * appending the fixed paths to the origins. Methods that touch this shared state take
 * AppConfigLock and return strings by value, so a result stays valid after the lock is released.
 */
#include "services/AppConfigServer.h"

#include "services/AppConfigLock.h"

#ifndef LQT_APPCONFIG_HOST
#define LQT_APPCONFIG_HOST "config.example.com"
#endif

namespace {

struct Origins {
    std::string host = LQT_APPCONFIG_HOST;
    std::string config = std::string("http://") + LQT_APPCONFIG_HOST;
    std::string list = std::string("https://") + LQT_APPCONFIG_HOST;
    bool off = false;
};

Origins& origins() {
    // Never deleted, so it can still be used while static objects are being destroyed at exit.
    static auto* shared = new Origins();
    return *shared;
}

// Plain ASCII ranges do not depend on the locale, and the bytes of a non-ASCII UTF-8 character all
// fail.
bool isSafeVersionCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

} // namespace

std::string AppConfigServer::defaultHost() { return LQT_APPCONFIG_HOST; }

void AppConfigServer::setHost(const std::string& host) {
    AppConfigLock lock;
    // The fourth member is left to its default, false, so naming a host also switches the server
    // back on.
    origins() = Origins{host, "http://" + host, "https://" + host};
}

void AppConfigServer::setOrigins(const std::string& configOrigin, const std::string& listOrigin) {
    AppConfigLock lock;
    Origins& o = origins();
    o.config = configOrigin;
    o.list = listOrigin;
    o.off = false;
    const std::size_t start = configOrigin.find("://");
    // With the scheme "http", start is 4 and the host begins at index 7; a port stays part of it.
    o.host = start == std::string::npos ? configOrigin : configOrigin.substr(start + 3);
}

std::string AppConfigServer::getHost() {
    AppConfigLock lock;
    return origins().host;
}

void AppConfigServer::setOff() {
    AppConfigLock lock;
    origins().off = true;
}

bool AppConfigServer::isOff() {
    AppConfigLock lock;
    return origins().off;
}

std::string AppConfigServer::getConfigBase() {
    AppConfigLock lock;
    return origins().config + kConfigPath;
}

std::string AppConfigServer::getListBase() {
    AppConfigLock lock;
    return origins().list + kListPath;
}

bool AppConfigServer::isSafeListVersion(const std::string& version) {
    // Without this test the loop would accept an empty version, having nothing to refuse.
    if (version.empty()) return false;
    for (char c : version)
        if (!isSafeVersionCharacter(c)) return false;
    return true;
}
