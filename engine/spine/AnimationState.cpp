#include "engine/spine/AnimationState.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {
namespace {

// Bounds the work one update may do on a track (queued entries started, loop passes
// reported), so a tiny animation and a huge step cannot stall a frame.
constexpr int kMaxStartsPerUpdate = 64;
constexpr int kMaxPassesReported = 64;
// Entries changed faster than they mix stack up; past this many the oldest fade is ended at
// the next pose.
constexpr int kMaxMixDepth = 8;
// A chain holds at most kMaxMixDepth + 1 entries, so its oldest has kMaxMixDepth newer ones.
static_assert(static_cast<size_t>(kMaxMixDepth) <= PosePlan::kMaxNewer, "the pose plan tells every newer entry of a chain apart");

} // namespace

AnimationState::AnimationState(std::shared_ptr<AnimationStateData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() {
    destroying_ = true;
    pending_.clear();
    tracks_.clear();
}

bool AnimationState::validTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    log("spine: track %d is out of range", track);
    return false;
}

AnimationState::EntryPtr AnimationState::makeEntry(int track, const Animation* animation, bool loop) {
    return EntryPtr(new TrackEntry(track, animation, loop));
}

AnimationState::Track& AnimationState::trackAt(int track) {
    if (tracks_.size() <= static_cast<size_t>(track)) tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(track)].current.get();
}

// --- operations -------------------------------------------------------------------------

void AnimationState::perform(std::function<void()> op, int track) {
    if (busy_) {
        if (track == kAllTracks) {
            for (Track& t : tracks_) t.touched = true;
        } else if (track >= 0 && static_cast<size_t>(track) < tracks_.size()) {
            tracks_[static_cast<size_t>(track)].touched = true;
        }
        pending_.push_back(std::move(op));
        return;
    }
    busy_ = true;
    op();
    drain();
    busy_ = false;
}

void AnimationState::drain() {
    while (!pending_.empty() && !destroying_) {
        std::function<void()> op = std::move(pending_.front());
        pending_.pop_front();
        op();
    }
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const Animation* animation = data_->getSkeletonData().findAnimation(name);
    if (!animation) {
        log("spine: no animation '%s'", name.c_str());
        return nullptr;
    }
    return setAnimation(track, animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || !validTrack(track)) return nullptr;
    EntryPtr entry = makeEntry(track, animation, loop);
    perform([this, track, entry] { doSet(track, entry); }, track);
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop, float delay) {
    const Animation* animation = data_->getSkeletonData().findAnimation(name);
    if (!animation) {
        log("spine: no animation '%s'", name.c_str());
        return nullptr;
    }
    return addAnimation(track, animation, loop, delay);
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || !validTrack(track)) return nullptr;
    EntryPtr entry = makeEntry(track, animation, loop);
    perform([this, track, entry, delay] { doAdd(track, entry, delay); }, track);
    return entry.get();
}

void AnimationState::clearTrack(int track) {
    if (!validTrack(track)) return;
    perform([this, track] { doClear(track); }, track);
}

void AnimationState::clearTracks() {
    perform([this] {
        for (size_t i = 0; i < tracks_.size(); ++i) doClear(static_cast<int>(i));
    }, kAllTracks);
}

void AnimationState::update(float delta) {
    perform([this, delta] { doUpdate(delta); });
}

void AnimationState::retire(EntryPtr entry) {
    if (retired_.size() >= 256) retired_.erase(retired_.begin(), retired_.begin() + 128);
    retired_.push_back(std::move(entry));
}

void AnimationState::doSet(int track, const EntryPtr& entry) {
    Track& t = trackAt(track);
    for (EntryPtr& queued : t.queue) retire(std::move(queued));  // never started: no reports
    t.queue.clear();
    t.idleTime = 0;
    begin(t, entry, t.current);
}

void AnimationState::doAdd(int track, const EntryPtr& entry, float delay) {
    Track& t = trackAt(track);
    const EntryPtr& last = t.queue.empty() ? t.current : t.queue.back();
    if (!last) {
        if (delay <= 0 && t.queue.empty()) {
            begin(t, entry, nullptr);
            return;
        }
        entry->delay_ = std::max(0.f, delay);
        if (t.queue.empty()) t.idleTime = 0;
        t.queue.push_back(entry);
        return;
    }
    if (delay <= 0) {
        const float duration = last->animation_->getDuration();
        float end = duration;
        if (last == t.current) {
            if (last->loop_) end = duration > 0 ? duration * (std::floor(last->trackTime_ / duration) + 1) : last->trackTime_;
            else end = std::max(duration, last->trackTime_);
        }
        const float mix = entry->mixDurationSet_ ? entry->mixDuration_ : data_->getMix(last->animation_, entry->animation_);
        delay = end - mix + delay;
    }
    entry->delay_ = std::max(0.f, delay);
    t.queue.push_back(entry);
}

void AnimationState::doClear(int track) {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(track)];
    for (EntryPtr& queued : t.queue) retire(std::move(queued));
    t.queue.clear();
    t.held.reset();
    t.last.reset();
    t.idleTime = 0;
    EntryPtr old = t.current;
    if (!old) return;
    old->ended_ = true;
    report(Report::End, old);
    t.current.reset();
    retire(std::move(old));
}

void AnimationState::begin(Track& t, EntryPtr entry, EntryPtr old) {
    if (old) {
        old->ended_ = true;
        report(Report::Interrupt, old);
        report(Report::End, old);
    }
    // The entry fades out what it replaces, or the one that ran out on this track before it.
    EntryPtr from = old ? old : t.last;
    t.last.reset();
    if (!entry->mixDurationSet_) entry->mixDuration_ = from ? data_->getMix(from->animation_, entry->animation_) : 0.f;
    entry->mixTime_ = 0;
    entry->mixShown_ = false;
    entry->mixingFrom_ = from;
    if (from) from->memory_.clear();  // its fade turns from where it is now, whatever it mixed in
    int depth = 1;
    for (TrackEntry* e = entry.get(); e->mixingFrom_; e = e->mixingFrom_.get(), ++depth) {
        if (depth < kMaxMixDepth) continue;
        e->mixTime_ = e->mixDuration_;  // ends at the next pose: what is older is gone
        e->mixingFrom_->mixingFrom_.reset();
        break;
    }
    t.current = entry;
    if (old) retire(std::move(old));
    report(Report::Start, entry);
}

void AnimationState::doUpdate(float delta) {
    retired_.clear();
    delta = delta > 0 ? delta * timeScale_ : 0.f;
    for (Track& t : tracks_) t.touched = false;
    for (Track& t : tracks_) updateTrack(t, delta);
}

void AnimationState::updateTrack(Track& t, float delta) {
    if (t.touched) return;  // a listener on an earlier track changed this one: it decides
    float remaining = delta;
    if (t.current) {
        advanceMixing(*t.current, delta);
    } else {
        if (t.queue.empty()) return;
        t.idleTime += delta;
        if (t.idleTime < t.queue.front()->delay_) return;
        remaining = t.idleTime - t.queue.front()->delay_;
        t.idleTime = 0;
        EntryPtr next = t.queue.front();
        t.queue.pop_front();
        begin(t, next, nullptr);
        if (t.touched) return;
    }
    for (int starts = 0; t.current && starts < kMaxStartsPerUpdate; ++starts) {
        EntryPtr entry = t.current;
        const float before = entry->trackTime_;
        entry->trackTime_ += remaining * entry->timeScale_;
        const float now = entry->trackTime_;
        EntryPtr next = t.queue.empty() ? nullptr : t.queue.front();
        const bool switching = next && now >= next->delay_;
        reportPlayed(t, entry, before, switching ? std::max(before, next->delay_) : now, switching);
        if (t.touched) return;  // the listener's change decides what happens next
        if (switching) {
            remaining = entry->timeScale_ > 0 ? (now - next->delay_) / entry->timeScale_ : 0.f;
            t.queue.pop_front();
            begin(t, next, entry);
            if (t.touched) return;
            continue;
        }
        if (!entry->loop_ && entry->completed_ && t.queue.empty()) {
            entry->ended_ = true;
            report(Report::End, entry);
            entry->mixTime_ = entry->mixDuration_;  // its last pose is its own, whatever fade was left
            t.held = entry;
            t.last = entry;
            t.current.reset();
            retire(std::move(entry));
        }
        break;
    }
}

void AnimationState::advanceMixing(TrackEntry& entry, float delta) {
    if (!entry.mixingFrom_) return;
    if (entry.mixShown_) {  // posed at the full mix: nothing of the old entry is left
        entry.mixingFrom_.reset();
        return;
    }
    TrackEntry& from = *entry.mixingFrom_;
    from.trackTime_ += delta * from.timeScale_;
    advanceMixing(from, delta);
    entry.mixTime_ += delta;
}

void AnimationState::reportPlayed(Track& t, const EntryPtr& entry, float before, float now, bool stopping) {
    if (!(now > before)) return;  // time did not move: nothing is crossed
    const bool first = before <= 0;
    const float duration = entry->animation_->getDuration();
    if (!entry->loop_) {
        reportEvents(t, entry, before, std::min(now, duration), first);
        if (t.touched) return;
        if (!entry->completed_ && now >= duration) {
            entry->completed_ = true;
            report(Report::Complete, entry, 1);
        }
        return;
    }
    if (duration <= 0) {
        reportEvents(t, entry, 0, 0, true);
        if (t.touched) return;
        report(Report::Complete, entry, ++entry->loopsDone_);
        return;
    }
    const double passBefore = std::floor(static_cast<double>(before) / duration);
    const double q = static_cast<double>(now) / duration;
    double passNow = std::floor(q);
    // An entry replaced at the end of a pass (the usual queue point) ends that pass, even
    // when rounding puts the switch time a hair before it.
    constexpr double kBoundary = 1e-5;
    if (stopping && passNow + 1 - q < kBoundary) passNow += 1;
    if (passNow == passBefore) {
        const float offset = static_cast<float>(passBefore * duration);
        reportEvents(t, entry, before - offset, now - offset, first);
        return;
    }
    // Finish the pass in progress, then each pass crossed, then start the current one.
    const double passes = passNow - passBefore;
    const double shown = std::min(passes, static_cast<double>(kMaxPassesReported));
    float from = std::clamp(static_cast<float>(before - passBefore * duration), 0.f, duration);
    bool includeFrom = first;
    for (double k = 0; k < shown; ++k) {
        reportEvents(t, entry, from, duration, includeFrom);
        if (t.touched) return;
        const double done = (k + 1 == shown) ? passNow : passBefore + k + 1;
        entry->loopsDone_ = done < 2147483647.0 ? static_cast<int>(done) : 2147483647;
        report(Report::Complete, entry, entry->loopsDone_);
        if (t.touched) return;
        from = 0;
        includeFrom = true;
    }
    // A pass that starts just as the entry is replaced is not played.
    if (stopping && q - passNow < kBoundary) return;
    const float tail = std::clamp(static_cast<float>(now - passNow * duration), 0.f, duration);
    reportEvents(t, entry, 0, tail, true);
}

void AnimationState::reportEvents(Track& t, const EntryPtr& entry, float from, float to, bool includeFrom) {
    const EventTimeline* timeline = entry->animation_->getEventTimeline();
    if (!timeline) return;
    events_.clear();
    timeline->collect(from, to, includeFrom, events_);
    // A listener may lead to another collect on this state: work on a copy.
    std::vector<const Event*> events(events_);
    for (const Event* event : events) {
        report(Report::Event, entry, 0, event);
        if (t.touched) return;
    }
}

void AnimationState::report(Report kind, const EntryPtr& entry, int loopCount, const Event* event) {
    if (destroying_) return;
    const int track = entry->trackIndex_;
    const bool wasBusy = busy_;
    busy_ = true;
    for (TrackListeners* listeners : {&entry->listeners_, &listeners_}) {
        switch (kind) {
        case Report::Start: if (auto f = listeners->start) f(track); break;
        case Report::Interrupt: if (auto f = listeners->interrupt) f(track); break;
        case Report::End: if (auto f = listeners->end) f(track); break;
        case Report::Complete: if (auto f = listeners->complete) f(track, loopCount); break;
        case Report::Event: if (auto f = listeners->event) f(track, event); break;
        }
        if (destroying_) break;
    }
    busy_ = wasBusy;
}

void AnimationState::clearListeners() {
    listeners_.clear();
    for (Track& t : tracks_) {
        for (TrackEntry* e = t.current.get(); e; e = e->mixingFrom_.get()) e->listeners_.clear();
        for (auto& e : t.queue) e->listeners_.clear();
    }
}

// --- posing -----------------------------------------------------------------------------

void AnimationState::apply(Skeleton& skeleton) {
    posed_.clear();
    planItems_.clear();
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        if (t.held) {
            collectChain(t.held, static_cast<int>(i));
            t.held->mixingFrom_.reset();  // its last pose is its own from here on
            t.held.reset();
        }
        if (t.current) collectChain(t.current, static_cast<int>(i));
    }
    const auto& steps = plan_.steps(planItems_, skeleton.getBones().size(), skeleton.getSlots().size());
    for (size_t q = 0; q < posed_.size(); ++q) applyEntry(q, steps[q], skeleton);
    posed_.clear();  // the entries it kept alive for this pose may go
}

// Entry i of a chain (0 = top, the last one mixes from nothing) has the mix fraction c_i of
// its fade from the entry below it (1 when it fades from nothing). Read as a recipe, each
// entry moves the pose built below it c_i of the way to its own: to its keyed values, and to
// the setup values where it keys nothing that an older entry keyed. Applied timeline by
// timeline, oldest first, that is: an entry's keyed value is pulled towards the setup value
// by (1 - c_j) for each newer entry j that does not key the property (hold), then blended
// in by c_i from the setup value (no one posed the property yet) or from the pose so far.
// Attachments and draw order do not blend: an entry being mixed out shows the setup value
// where it is the first to pose them, and newer entries then set their keys.
void AnimationState::collectChain(const EntryPtr& top, int track) {
    const size_t first = posed_.size();
    for (EntryPtr e = top; e; e = e->mixingFrom_) {
        float c = 1;
        if (e->mixingFrom_ && e->mixDuration_ > 0) c = std::min(1.f, e->mixTime_ / e->mixDuration_);
        posed_.push_back(Posed{e, c, e->mixingFrom_ != nullptr});
    }
    std::reverse(posed_.begin() + static_cast<std::ptrdiff_t>(first), posed_.end());  // oldest first
    for (size_t q = first; q < posed_.size(); ++q) {
        const Animation* animation = posed_[q].entry->animation_;
        planItems_.push_back(PosePlan::Item{animation, animation->getSerial(), track, posed_.size() - 1 - q});
    }
}

void AnimationState::applyEntry(size_t q, const std::vector<TimelineStep>& steps, Skeleton& skeleton) {
    TrackEntry& entry = *posed_[q].entry;
    const Animation& animation = *entry.animation_;
    const size_t count = steps.size();
    const std::unique_ptr<Timeline>* const timelines = animation.getTimelines().data();
    if (entry.memory_.size() != count) entry.memory_.assign(count, TimelineMemory{});
    TimelineMemory* const memory = entry.memory_.data();
    const float alpha = entry.alpha_;
    const float time = entry.getAnimationTime();
    const Posed* const newer = posed_.data() + q + 1;  // newer[n - 1]: the n-th newer entry of the chain
    TimelineMix mix;
    mix.weight = posed_[q].fraction;
    mix.mixingOut = planItems_[q].newer > 0;
    // The loop reads only locals across the timelines' calls, so they stay in registers.
    for (size_t k = 0; k < count; ++k) {
        const TimelineStep step = steps[k];
        if (step.mode == TimelineMode::Skip) continue;
        mix.hold = alpha;
        for (uint32_t unkeyed = step.unkeyedByNewer; unkeyed; unkeyed &= unkeyed - 1)
            mix.hold *= 1 - newer[std::countr_zero(unkeyed)].fraction;
        mix.fromSetup = step.mode == TimelineMode::FromSetup;
        mix.layered = step.mode == TimelineMode::OverLowerTrack;
        mix.memory = memory + k;
        timelines[k]->apply(skeleton, time, mix);
    }
    if (posed_[q].mixes && posed_[q].fraction >= 1) entry.mixShown_ = true;
}

} // namespace engine::spine
