// Everything a skeleton file describes: bones, slots, skins, events and animations. It is
// shared, read-only, by every skeleton made from it.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/spine/Animation.h"
#include "engine/spine/BoneData.h"
#include "engine/spine/EventData.h"
#include "engine/spine/Skin.h"
#include "engine/spine/SlotData.h"

namespace engine::spine {

class SkeletonData {
public:
    struct Header {
        std::string hash, version;
        float x = 0, y = 0, width = 0, height = 0;  // the setup pose's bounds, scaled
    };

    const Header& getHeader() const { return header_; }
    const std::vector<BoneData>& getBones() const { return bones_; }
    const std::vector<SlotData>& getSlots() const { return slots_; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return skins_; }
    const Skin* getDefaultSkin() const { return defaultSkin_; }
    const std::vector<std::unique_ptr<EventData>>& getEvents() const { return events_; }
    const std::vector<std::unique_ptr<Animation>>& getAnimations() const { return animations_; }

    // Lookups by name; -1 or null when missing (they do not log).
    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const Skin* findSkin(const std::string& name) const;
    const EventData* findEvent(const std::string& name) const;
    const Animation* findAnimation(const std::string& name) const;

private:
    friend class SkeletonJson;
    friend class JsonAnimationReader;

    Header header_;
    std::vector<BoneData> bones_;
    std::vector<SlotData> slots_;
    std::vector<std::unique_ptr<Skin>> skins_;
    const Skin* defaultSkin_ = nullptr;
    std::vector<std::unique_ptr<EventData>> events_;
    std::vector<std::unique_ptr<Animation>> animations_;

    std::unordered_map<std::string, int> boneIndex_, slotIndex_;
    std::unordered_map<std::string, const Skin*> skinIndex_;
    std::unordered_map<std::string, const EventData*> eventIndex_;
    std::unordered_map<std::string, const Animation*> animationIndex_;
};

} // namespace engine::spine
