#include "engine/spine/SkeletonData.h"

namespace engine::spine {
namespace {

template <typename Map>
auto lookup(const Map& map, const std::string& name, typename Map::mapped_type missing) {
    auto it = map.find(name);
    return it == map.end() ? missing : it->second;
}

} // namespace

int SkeletonData::findBoneIndex(const std::string& name) const { return lookup(boneIndex_, name, -1); }
int SkeletonData::findSlotIndex(const std::string& name) const { return lookup(slotIndex_, name, -1); }
const Skin* SkeletonData::findSkin(const std::string& name) const { return lookup(skinIndex_, name, nullptr); }
const EventData* SkeletonData::findEvent(const std::string& name) const {
    return lookup(eventIndex_, name, nullptr);
}
const Animation* SkeletonData::findAnimation(const std::string& name) const {
    return lookup(animationIndex_, name, nullptr);
}

} // namespace engine::spine
