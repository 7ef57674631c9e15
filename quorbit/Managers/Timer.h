// A repeating timer of the SDK's main-thread scheduler. `update` gathers frame deltas and
// fires once for every whole interval that has passed; the very first delta a timer sees is
// never counted, so it fires at the earliest one full interval after it was first updated.
#pragma once

namespace quorbit {

class Schedule;

class Timer {
public:
    virtual ~Timer() = default;

    virtual void trigger(float interval) = 0;
    virtual void cancel() = 0;

    // Changes how often the timer fires; the time gathered so far is kept.
    void setInterval(float interval);
    // Starts over: the next update only starts the count.
    void setupTimerWithInterval(float interval);
    // Gathers `delta` seconds and fires as often as whole intervals fit. An interval of 0 or less
    // fires once per update. Stops at once when a firing removed the timer from its schedule.
    void update(float delta);

    float getInterval() const { return _interval; }
    // -1 until the first update.
    float getElapsed() const { return _elapsed; }

    // Set by the schedule when it drops the timer; a removed timer never fires again.
    void markRemoved() { _removed = true; }
    bool isRemoved() const { return _removed; }

protected:
    Schedule* _schedule = nullptr;
    float _elapsed = -1.0f;
    float _interval = 0.0f;
    bool _removed = false;
};

} // namespace quorbit
