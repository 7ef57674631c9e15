#include "app/HostServers.h"

#include "quorbit/Managers/Constants.h"
#include "services/AppConfigServer.h"

namespace hostservers {

void useBuildConfigServer() { AppConfigServer::setHost(AppConfigServer::defaultHost()); }

void useConfigServer(const std::string& origin) { AppConfigServer::setOrigins(origin, origin); }

void useNoConfigServer() { AppConfigServer::setOff(); }

void usePromotionServer(const std::string& origin) {
    quorbit::setQuorbitBaseURL(origin.empty() ? std::string() : origin + "/");
}

} // namespace hostservers
