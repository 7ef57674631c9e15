#include "host/ServerSettings.h"

#include "quorbit/Managers/Constants.h"
#include "services/AppConfigServer.h"

namespace host {

void applyServerChoices(const HostOptions& options) {
    using Kind = ServerChoice::Kind;
    const ServerChoice& config = options.configServer;
    if (config.kind == Kind::URL)
        AppConfigServer::setOrigins(config.origin, config.origin); // one server answers both documents
    else if (config.kind == Kind::MODE_DEFAULT && !options.headless)
        AppConfigServer::setHost(AppConfigServer::defaultHost());
    else
        AppConfigServer::setOff();

    // The SDK runs only when its Java half drives it, which no desktop run has: its address is
    // all there is to set, and with none chosen it keeps the build's (never asked).
    const ServerChoice& promotion = options.promotionServer;
    quorbit::setQuorbitBaseURL(promotion.kind == Kind::URL ? promotion.origin + "/" : std::string());
}

} // namespace host
