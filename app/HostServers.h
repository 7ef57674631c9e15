// The servers the game talks to, as a host picks them at run time (the desktop program's
// --config-server and --promotion-server). They sit in two folders, the remote configuration's
// client (services/) and the promotion SDK, and of the game only the app reaches the SDK.
// Set before the game launches.
#pragma once

#include <string>

namespace hostservers {

// The remote configuration at the build's host (LQT_APPCONFIG_HOST), as on a phone.
void useBuildConfigServer();
// The remote configuration at one origin ("http://host[:port]") that answers both of its
// documents.
void useConfigServer(const std::string& origin);
// No configuration server: the game runs on its fallback configuration and asks nothing of the
// network, as a phone does offline.
void useNoConfigServer();
// The promotion SDK's server at an origin ("http://host:port"); empty: the build's host.
void usePromotionServer(const std::string& origin);

} // namespace hostservers
