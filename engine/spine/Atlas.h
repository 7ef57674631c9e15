// A texture atlas in the Spine text atlas format: pages, each with named regions.
// Both the older layout (xy, size, orig, offset, rotate: true) and the newer one (bounds,
// offsets, rotate: degrees) are read.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/spine/AtlasPage.h"
#include "engine/spine/AtlasRegion.h"

namespace engine::spine {

class Atlas {
public:
    // Null when the text is malformed; `error` (when given) says why.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& folder,
                                        std::string* error = nullptr);
    // Reads the file through FileUtils; null plus one log line on failure.
    static std::unique_ptr<Atlas> createFromFile(const std::string& file);

    const std::vector<AtlasPage>& getPages() const { return pages_; }
    const std::vector<AtlasRegion>& getRegions() const { return regions_; }
    // The first region of that name (lowest index when several share it); null when missing.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    Atlas() = default;
    void index();

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
    std::unordered_map<std::string, size_t> byName_;
};

} // namespace engine::spine
