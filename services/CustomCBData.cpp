/*
 * Decides whether a list entry can be offered and finds its picture, requesting a download when
 * the picture is not on the device. The installed-app test and the shown map exist once per
 * process. Methods call each other with AppConfigLock held, as isAvailable() does with
 * getLocalImagePath(), so the same thread must be able to take that lock again.
 */
#include "services/CustomCBData.h"

#include <map>

#include "services/AppConfigLock.h"
#include "services/CustomCBImageDownload.h"
#include "engine/platform/FileUtils.h"

namespace {

// Shared by all entries; made on first use so no order of static construction matters.
CustomCBData::InstalledChecker& installedChecker() {
    static auto* checker = new CustomCBData::InstalledChecker();
    return *checker;
}

std::map<std::string, bool>& customCBShowed() {
    static auto* showed = new std::map<std::string, bool>();
    return *showed;
}

} // namespace

bool CustomCBData::operator<(const CustomCBData& other) const {
    // Inverted on purpose: an ascending sort puts the weights 10, 30, 20 in the order 30, 20, 10.
    if (weight != other.weight) return weight > other.weight;
    return id < other.id;
}

bool CustomCBData::isAvailable() const {
    AppConfigLock lock;
    // Tested first so that the default entry never reaches the picture lookup, which could start a
    // download.
    if (id == -1) return false;
    if (getLocalImagePath().empty()) return false;
    const InstalledChecker& installed = installedChecker();
    // Calling an empty std::function throws, so the checker is tested before it is used. It runs
    // with the lock held.
    if (installed && installed(*this)) return false;
    // Only the presence of the key counts; the stored bool is not looked at.
    return customCBShowed().count(bundleId) == 0;
}

std::string CustomCBData::getLocalImagePath() const {
    AppConfigLock lock;
    const std::string name = CustomCBImageDownload::getImageNameOfUrl(imageURL);
    if (name.empty()) return "";
    auto* files = engine::FileUtils::getInstance();
    // A picture found under Configs/Images wins over a downloaded one of the same name.
    std::string path = files->fullPathForFilename("Configs/Images/" + name);
    if (!path.empty()) return path;
    path = files->getWritablePath() + name;
    if (files->isFileExist(path)) return path;
    // This call answers "" however the download goes; a later call finds the file once it is
    // written.
    CustomCBImageDownload::getInstance()->downloadImage(imageURL);
    return "";
}

void CustomCBData::setInstalledChecker(InstalledChecker checker) {
    AppConfigLock lock;
    installedChecker() = std::move(checker);
}

void CustomCBData::setShowed(const std::string& bundleId) {
    AppConfigLock lock;
    customCBShowed()[bundleId] = true;
}

void CustomCBData::clearShowed() {
    AppConfigLock lock;
    customCBShowed().clear();
}

const CustomCBData& CustomCBData::empty() {
    static const auto* entry = new CustomCBData();
    return *entry;
}
