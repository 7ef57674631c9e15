// The scene-graph node of a skeleton: loads a skeleton file and its atlas, plays its
// animation state and draws it. Skeleton space is the node's own space (y up), so a child
// placed at a bone's world position sits on that bone.
//
// The node advances only when update(dt) runs: schedule its update (an ordinary per-frame
// update) or call update yourself; update(0) applies the current pose without moving time.
// Every call that can report to listeners holds a reference to the node for its length, so
// a listener may pause, reparent or remove the node. Cleanup drops the listeners; the
// destructor reports nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/Skeleton.h"
#include "engine/spine/SkeletonDrawer.h"

namespace engine {
class Texture2D;
}

namespace engine::spine {

class SkeletonAnimation : public Node {
public:
    // Null (and one log line saying why) when either file is missing or malformed.
    static SkeletonAnimation* createWithFile(const std::string& skeletonFile, const std::string& atlasFile,
                                             float scale = 1);
    // From data already loaded; `atlas` (may be null) must be the one the data was read with.
    static SkeletonAnimation* createWithData(std::shared_ptr<SkeletonData> data, std::shared_ptr<Atlas> atlas);

    bool initWithFile(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    bool initWithData(std::shared_ptr<SkeletonData> data, std::shared_ptr<Atlas> atlas);
    ~SkeletonAnimation() override;

    // --- frame ----------------------------------------------------------------------------
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, uint32_t flags) override;
    void cleanup() override;
    // Box around the region and mesh attachments, in the parent's space.
    Rect getBoundingBox() const override;

    // --- animation ------------------------------------------------------------------------
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int track = 0) const;
    void clearTracks();
    void clearTrack(int track = 0);
    bool setMix(const std::string& from, const std::string& to, float duration);
    void setDefaultMix(float duration);
    void setTimeScale(float scale);
    float getTimeScale() const;

    void setStartListener(StartListener listener);
    void setInterruptListener(InterruptListener listener);
    void setEndListener(EndListener listener);
    void setCompleteListener(CompleteListener listener);
    void setEventListener(EventListener listener);
    void setTrackStartListener(TrackEntry* entry, StartListener listener);
    void setTrackInterruptListener(TrackEntry* entry, InterruptListener listener);
    void setTrackEndListener(TrackEntry* entry, EndListener listener);
    void setTrackCompleteListener(TrackEntry* entry, CompleteListener listener);
    void setTrackEventListener(TrackEntry* entry, EventListener listener);

    // --- skeleton -------------------------------------------------------------------------
    Skeleton* getSkeleton() const { return skeleton_.get(); }
    AnimationState* getState() const { return state_.get(); }
    // Null and one log line when missing.
    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    bool setSkin(const std::string& name);
    // An empty name (or nullptr) empties the slot.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    bool setAttachment(const std::string& slot, std::nullptr_t);
    const Attachment* getAttachment(const std::string& slot, const std::string& attachment) const;
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();

    void setDebugBonesEnabled(bool enabled) { debugBones_ = enabled; }
    bool getDebugBonesEnabled() const { return debugBones_; }
    void setDebugSlotsEnabled(bool enabled) { debugSlots_ = enabled; }
    bool getDebugSlotsEnabled() const { return debugSlots_; }

    // The picture of each atlas page (null where it could not be loaded).
    const std::vector<Texture2D*>& getPageTextures() const { return pages_; }

protected:
    SkeletonAnimation() = default;

private:
    void loadPages();

    std::shared_ptr<Atlas> atlas_;
    std::shared_ptr<SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationStateData> stateData_;
    std::unique_ptr<AnimationState> state_;
    std::vector<Texture2D*> pages_;  // retained
    SkeletonDrawer drawer_;
    bool debugBones_ = false;
    bool debugSlots_ = false;
};

} // namespace engine::spine
