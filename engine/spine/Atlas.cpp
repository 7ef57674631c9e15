#include "engine/spine/Atlas.h"

#include "engine/base/Log.h"
#include "engine/spine/AtlasReader.h"
#include "engine/spine/SpineFiles.h"

namespace engine::spine {

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& folder, std::string* error) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    AtlasReader reader(atlas->pages_, atlas->regions_, folder);
    if (!reader.read(text)) {
        if (error) *error = reader.error();
        return nullptr;
    }
    atlas->index();
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& file) {
    std::string text;
    std::string path;
    if (!readResourceText(file, text, path)) {
        log("spine: atlas '%s' not found", file.c_str());
        return nullptr;
    }
    std::string error;
    auto atlas = parse(text, folderOf(path), &error);
    if (!atlas) log("spine: atlas '%s' is malformed: %s", file.c_str(), error.c_str());
    return atlas;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &regions_[it->second];
}

void Atlas::index() {
    for (size_t i = 0; i < regions_.size(); ++i) {
        auto [it, inserted] = byName_.emplace(regions_[i].name, i);
        if (!inserted && regions_[i].index >= 0 && regions_[i].index < regions_[it->second].index)
            it->second = i;
    }
}

} // namespace engine::spine
