#include "engine/platform/MissingResources.h"

#include <algorithm>
#include <mutex>

#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

struct Record {
    std::mutex mutex;
    std::vector<std::string> names;
};

Record& record() {
    static auto* shared = new Record(); // audio and picture loads may run until the process ends
    return *shared;
}

} // namespace

void MissingResources::note(const char* kind, const std::string& name) {
    if (name.empty() || FileUtils::isAbsolutePath(name)) return;
    const std::string entry = std::string(kind) + " " + name;
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (std::find(r.names.begin(), r.names.end(), entry) == r.names.end()) r.names.push_back(entry);
}

std::vector<std::string> MissingResources::names() {
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.names;
}

void MissingResources::clear() {
    Record& r = record();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.names.clear();
}

} // namespace engine
