#include "host/ServerSettings.h"

#include "app/HostServers.h"

namespace host {

void applyServerChoices(const HostOptions& options) {
    using Kind = ServerChoice::Kind;
    const ServerChoice& config = options.configServer;
    if (config.kind == Kind::URL)
        hostservers::useConfigServer(config.origin);
    else if (config.kind == Kind::MODE_DEFAULT && !options.headless)
        hostservers::useBuildConfigServer();
    else
        hostservers::useNoConfigServer();

    // The SDK runs only when its Java half drives it, which no desktop run has: its address is
    // all there is to set, and with none chosen it keeps the build's (never asked).
    const ServerChoice& promotion = options.promotionServer;
    hostservers::usePromotionServer(promotion.kind == Kind::URL ? promotion.origin : std::string());
}

} // namespace host
