#include "tools/manifest/ProjectManifest.h"

#include <stdexcept>
#include <string>

namespace assets {

const Manifest& projectManifest() {
    static const Manifest manifest = [] {
        Manifest loaded = Manifest::loadFolder(LQT_MANIFEST_DIR);
        if (!loaded.ok()) {
            std::string all = "the resource manifest is broken:";
            for (const std::string& e : loaded.errors()) all += "\n  " + e;
            throw std::runtime_error(all);
        }
        return loaded;
    }();
    return manifest;
}

DesignSize designSize(std::string_view path) {
    const Entry* entry = projectManifest().find(path);
    if (!entry) throw std::out_of_range("not in the resource manifest: '" + std::string(path) + "'");
    if (!entry->hasSize()) throw std::out_of_range("no size in the resource manifest: '" + std::string(path) + "'");
    return {entry->width, entry->height};
}

} // namespace assets
