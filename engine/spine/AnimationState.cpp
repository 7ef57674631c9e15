#include "engine/spine/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/spine/Skeleton.h"

namespace engine::spine {
namespace {

// Bounds the work one update may do on a track (queued entries started, loop passes
// reported), so a tiny animation and a huge step cannot stall a frame.
constexpr int kMaxStartsPerUpdate = 64;
constexpr int kMaxPassesReported = 64;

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
    if (!entry->mixDurationSet_) entry->mixDuration_ = old ? data_->getMix(old->animation_, entry->animation_) : 0.f;
    entry->mixTime_ = 0;
    if (old && entry->mixDuration_ > 0) {
        // Keep one level of older fade so a quick change does not pop.
        if (old->mixingFrom_) old->mixingFrom_->mixingFrom_.reset();
        entry->mixingFrom_ = old;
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
            entry->mixingFrom_.reset();  // its last pose is its own, whatever fade was left
            t.held = entry;
            t.current.reset();
            retire(std::move(entry));
        }
        break;
    }
}

void AnimationState::advanceMixing(TrackEntry& entry, float delta) {
    if (!entry.mixingFrom_) return;
    TrackEntry& from = *entry.mixingFrom_;
    from.trackTime_ += delta * from.timeScale_;
    advanceMixing(from, delta);
    entry.mixTime_ += delta;
    if (entry.mixTime_ >= entry.mixDuration_) entry.mixingFrom_.reset();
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
    for (Track& t : tracks_) {
        if (t.held) {
            applyEntry(*t.held, skeleton);
            t.held.reset();
        }
        if (t.current) applyEntry(*t.current, skeleton);
    }
}

void AnimationState::applyEntry(TrackEntry& entry, Skeleton& skeleton) {
    float alpha = entry.alpha_;
    if (entry.mixingFrom_) {
        applyEntry(*entry.mixingFrom_, skeleton);
        if (entry.mixDuration_ > 0) alpha *= std::min(1.f, entry.mixTime_ / entry.mixDuration_);
    }
    entry.animation_->apply(skeleton, entry.getAnimationTime(), entry.loop_, alpha);
}

} // namespace engine::spine
