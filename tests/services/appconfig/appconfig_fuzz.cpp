// Fuzz target of the three remote documents' readers. A text may be anything; each reader must end
// with a result, and what a read document hands on toward an address or a file name must pass
// its check: a list version that is accepted holds only safe characters, a picture name is a
// plain file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "services/AppConfigParser.h"
#include "services/AppConfigServer.h"
#include "services/CustomCBImageDownload.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

void checkListVersion(const std::string& version) {
    if (!AppConfigServer::isSafeListVersion(version)) return;
    for (char c : version)
        require(c != '/' && c != '\\' && c != '?' && c != '#' && c != '%' && static_cast<unsigned char>(c) > 0x20 &&
                static_cast<unsigned char>(c) < 0x7F);
}

void checkPictureName(const std::string& url) {
    const std::string name = CustomCBImageDownload::getImageNameOfUrl(url);
    if (name.empty()) return;
    require(name.size() <= CustomCBImageDownload::kMaxImageNameLength);
    require(name.front() != '.');
    require(name != "screen.png");
    for (char c : name) require(c != '/' && c != '\\' && c != '\0');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string version = "untouched";
    const auto result = AppConfigParser::parseVersion(text, version);
    require(result == AppConfigParser::VersionResult::Version || version == "untouched");

    AppConfigData config;
    const bool read = AppConfigParser::parseAppConfig(text, config);
    require(read == config.valid);
    checkListVersion(config.ccbVersion);

    std::vector<CustomCBData> list;
    if (AppConfigParser::parseCustomCBConfig(text, list)) {
        require(!list.empty());
        for (const CustomCBData& entry : list) checkPictureName(entry.imageURL);
    } else {
        require(list.empty());
    }
    return 0;
}
