// Plays animations on numbered tracks and poses a skeleton with them; higher tracks pose
// over lower ones. Each track has a current entry and a queue.
//
// Reports, in order, at these moments:
// - setAnimation on a playing track: interrupt and end of the old entry (still current
//   during those calls), then start of the new one (current during its call), all inside
//   setAnimation. The old entry is faded out over the mix duration, without reports.
//   A non-looping entry that ran out is faded out the same way by the next entry to start
//   on its track (clearTrack forgets it: the pose stays as it is).
// - update: events whose keys the track time crosses, once each (also across a loop wrap;
//   none while the time does not move), then complete when an entry reaches its end (for
//   a looping one at every pass, with the number of passes). A non-looping entry with
//   nothing queued then ends (end, still current) and leaves the track; the skeleton keeps
//   its last pose. A queued entry whose time has come replaces the current one as above.
// - clearTrack / clearTracks: end of the current entry (still current during the call).
// Entries report to their own listeners first, then to the state's.
//
// Listeners may call back into the state (set, add, clear, update). Such a call is carried
// out as soon as the operation that made the report has finished, in call order, so the
// report sequence always describes a consistent track; a track changed that way reports
// nothing more in the update that is running. The destructor reports nothing.
//
// A TrackEntry pointer the state hands out stays valid while the entry is queued, current or
// fading out, and in any case until the next update.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/spine/AnimationStateData.h"
#include "engine/spine/PosePlan.h"
#include "engine/spine/TrackEntry.h"

namespace engine::spine {

class Skeleton;

class AnimationState {
public:
    static constexpr int kMaxTracks = 1024;

    explicit AnimationState(std::shared_ptr<AnimationStateData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData& getData() { return *data_; }

    // Unknown names and bad track numbers change nothing, log one line and give null.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. delay > 0: seconds after that entry starts;
    // delay <= 0: when it ends (a looping one: at the end of the pass it is in), less the
    // mix duration, plus delay. On an empty track the entry starts after `delay` seconds.
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    // Null when the track plays nothing.
    TrackEntry* getCurrent(int track) const;
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }

    // Moves every track on by `delta` seconds (times the state's time scale).
    void update(float delta);
    // Poses the skeleton's local values; the caller then updates its world transform.
    // Track 0 poses from the setup pose: a property an entry keys but has not reached the
    // first key of yet shows its setup value. Higher tracks pose over lower ones; before
    // its first key an entry leaves a property a lower track poses alone. During a mix from
    // A to B at fraction m (mix time / mix duration): a property both key is A + (B - A) m,
    // one only A keys goes from A back to its setup value, one only B keys goes from the
    // setup value to B; attachments and draw order show B's keys (or the setup) at once.
    // The mix ends after a pose at m = 1, so nothing of A remains.
    void apply(Skeleton& skeleton);

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

    TrackListeners& getListeners() { return listeners_; }
    // Drops the state's listeners and those of every entry it holds.
    void clearListeners();
    // True while a listener is being called.
    bool isDispatching() const { return busy_; }
    // Runs `op` now, or, from inside a listener, once the running operation has finished.
    // `track` is the track the operation changes (kAllTracks, or kNoTrack for none).
    static constexpr int kAllTracks = -1;
    static constexpr int kNoTrack = -2;
    void perform(std::function<void()> op, int track = kNoTrack);

private:
    using EntryPtr = std::shared_ptr<TrackEntry>;
    enum class Report { Start, Interrupt, End, Complete, Event };

    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
        EntryPtr held;       // ran out during the last update; its last pose is applied once
        EntryPtr last;       // ran out and nothing followed yet: the next entry mixes from it
        float idleTime = 0;  // time the first queued entry of an empty track has waited
        bool touched = false;  // a listener changed the track during the running update
    };

    bool validTrack(int track) const;
    EntryPtr makeEntry(int track, const Animation* animation, bool loop);
    Track& trackAt(int track);

    void doSet(int track, const EntryPtr& entry);
    void doAdd(int track, const EntryPtr& entry, float delay);
    void doClear(int track);
    void doUpdate(float delta);
    void updateTrack(Track& track, float delta);
    // Makes `entry` current in place of `old` (may be null) and reports the change.
    void begin(Track& track, EntryPtr entry, EntryPtr old);
    void advanceMixing(TrackEntry& entry, float delta);
    // Reports the events and completions between two track times of `entry`; `stopping`
    // when the entry is replaced at `now`. Stops early when a listener touches the track.
    void reportPlayed(Track& track, const EntryPtr& entry, float before, float now, bool stopping);
    void reportEvents(Track& track, const EntryPtr& entry, float from, float to, bool includeFrom);
    void retire(EntryPtr entry);
    void report(Report kind, const EntryPtr& entry, int loopCount = 0, const Event* event = nullptr);
    // Adds `top` and the entries it mixes from, oldest first, to what this apply poses.
    void collectChain(const EntryPtr& top, int track);
    // Poses the q-th entry collected.
    void applyEntry(size_t q, const std::vector<TimelineStep>& steps, Skeleton& skeleton);
    void drain();

    std::shared_ptr<AnimationStateData> data_;
    std::vector<Track> tracks_;
    TrackListeners listeners_;
    float timeScale_ = 1;
    bool busy_ = false;
    bool destroying_ = false;
    std::deque<std::function<void()>> pending_;
    std::vector<const Event*> events_;
    std::vector<EntryPtr> retired_;  // kept until the next update so handed-out pointers hold
    // Posing: the entries of one apply in order (held alive until it ends), each with its mix
    // fraction and whether it mixes from another; the plan of how their timelines combine.
    struct Posed {
        EntryPtr entry;
        float fraction;
        bool mixes;
    };
    std::vector<Posed> posed_;
    std::vector<PosePlan::Item> planItems_;
    PosePlan plan_;
};

} // namespace engine::spine
