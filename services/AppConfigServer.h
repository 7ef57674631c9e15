// Where the remote configuration lives: one static-file server, the configuration under
// "/taldores/projconfig/test" over plain HTTP and the cross-promotion list under
// "/taldores/ccbconfig/configzc" over HTTPS. The host is a build setting (LQT_APPCONFIG_HOST)
// and can be changed at run time; a server that speaks one scheme only (a test's) sets both
// origins. It can also be switched off (the desktop program's headless runs): then nothing is
// asked of any server, as on a phone without network. Safe from any thread.
#pragma once

#include <string>

class AppConfigServer {
public:
    static constexpr const char* kPlatform = "android";
    static constexpr const char* kConfigPath = "/taldores/projconfig/test";
    static constexpr const char* kListPath = "/taldores/ccbconfig/configzc";

    // The host of the build.
    static std::string defaultHost();
    // Both origins from a host ("name" or "name:port") with their own schemes.
    static void setHost(const std::string& host);
    // The origins ("scheme://host[:port]") the bases start with.
    static void setOrigins(const std::string& configOrigin, const std::string& listOrigin);
    static std::string getHost();
    // No server until setHost or setOrigins names one.
    static void setOff();
    static bool isOff();

    static std::string getConfigBase();
    static std::string getListBase();

    // A list version goes into the list's address: only letters, digits, '.', '_' and '-'.
    static bool isSafeListVersion(const std::string& version);
};
