// The project's own manifest (assets/manifest), for tests that need a picture's size: they read
// it from here so the number lives in one place only.
#pragma once

#include <string_view>

#include "tools/manifest/Manifest.h"

namespace assets {

struct DesignSize {
    int width = 0;
    int height = 0;
    bool operator==(const DesignSize&) const = default;
};

// Loaded once. Throws std::runtime_error listing the problems when the manifest is broken.
const Manifest& projectManifest();

// The picture's size in design units (its pixels are half). Throws std::out_of_range when the
// path is not listed or has no size, so a test that names a missing picture fails loudly.
DesignSize designSize(std::string_view path);

} // namespace assets
