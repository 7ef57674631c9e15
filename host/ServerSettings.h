// Points the remote-configuration client and the promotion SDK at the servers the command line
// chose. Unless told otherwise a window uses the build's hosts, as a phone does, and a headless
// run uses none: it runs on the fallback configuration and asks nothing of the network.
#pragma once

#include "host/HostOptions.h"

namespace host {

void applyServerChoices(const HostOptions& options);

} // namespace host
