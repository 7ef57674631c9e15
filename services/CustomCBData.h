// One entry of the cross-promotion list: another app of ours, its picture and its store page.
// An entry may be offered when its picture is on the device, its app is not installed and it was
// not shown since the last shuffle. The shown map and the installed-app test are shared by all
// entries; every operation runs under AppConfigLock.
#pragma once

#include <functional>
#include <string>

class CustomCBData {
public:
    // True when the entry's app is installed.
    using InstalledChecker = std::function<bool(const CustomCBData&)>;

    int id = -1; // -1: no entry
    std::string name;
    std::string description;
    int weight = 0; // set by the shuffle whenever a list is installed
    std::string bundleId;
    std::string imageURL;
    std::string storeURL;

    // Greater weight first; on equal weights the smaller id.
    bool operator<(const CustomCBData& other) const;

    // May the entry be offered? May start the download of its picture.
    bool isAvailable() const;
    // Full path of the picture on the device, or "" (and its download is started when missing).
    std::string getLocalImagePath() const;

    // Start-up installs the test. Until then no app counts as installed, as when the Java side
    // cannot answer.
    static void setInstalledChecker(InstalledChecker checker);

    // The shown map: an entry whose bundle id is in it counts as shown.
    static void setShowed(const std::string& bundleId);
    static void clearShowed();

    // The entry with every default (id -1), answered when nothing can be offered.
    static const CustomCBData& empty();
};
