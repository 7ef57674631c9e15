// The end of a headless run that asked the resource tree for pictures or sounds it lacks: each
// name once on `to`, and a failing status, so a scripted check cannot pass on a broken tree.
#pragma once

#include <cstdio>

namespace host {

constexpr int kMissingResourcesStatus = 4;

// 0 when nothing was missing, else kMissingResourcesStatus after listing the names.
int reportMissingResources(FILE* to);

} // namespace host
