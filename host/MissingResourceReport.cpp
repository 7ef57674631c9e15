#include "host/MissingResourceReport.h"

#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "host/Escaped.h"

namespace host {

int reportMissingResources(FILE* to) {
    const std::vector<std::string> missing = engine::MissingResources::names();
    if (missing.empty()) return 0;
    std::fprintf(to, "game_desktop: the resource tree %s lacks %zu file(s) the game asked for:\n",
                 escaped(engine::FileUtils::getInstance()->getResourceRoot()).c_str(), missing.size());
    for (const std::string& name : missing) std::fprintf(to, "game_desktop:   %s\n", escaped(name).c_str());
    return kMissingResourcesStatus;
}

} // namespace host
