/*
 * Runs an AnimationState through short timelines and checks what its listeners hear and how it
 * poses a skeleton. The fixture builds fresh data, a state and a skeleton, and its listeners write
 * every report as a line of text into one list, so a test can compare a whole sequence at once. A
 * hook called from inside those listeners lets a test change tracks in the middle of a report.
 * update() moves time and fires the reports that fall in the step, and apply() then writes the
 * pose, so the pose tests call them in that order.
 */
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpineTestSupport.h"
#include "engine/spine/AnimationState.h"
#include "engine/spine/Event.h"
#include "engine/spine/Skeleton.h"

using namespace engine::spine;

namespace {

// one: 1 s, event e1 at 0.5. two: 0.5 s, e2 at 0 and 0.25. loop: 1 s, e1 at 0, e2 at 0.75.
// down (1 s) and flash (no length): hold the bone at -90 degrees.
const char* kAnimations = R"({
  "one": {"bones":{"b":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90}]}},"events":[{"time":0.5,"name":"e1"}]},
  "two": {"bones":{"b":{"translate":[{"time":0,"x":0},{"time":0.5,"x":10}]}},
          "events":[{"time":0,"name":"e2"},{"time":0.25,"name":"e2"}]},
  "loop": {"bones":{"b":{"translate":[{"time":0,"y":0},{"time":1,"y":10}]}},
           "events":[{"time":0,"name":"e1"},{"time":0.75,"name":"e2"}]},
  "down": {"bones":{"b":{"rotate":[{"time":0,"angle":-90},{"time":1,"angle":-90}]}}},
  "flash": {"bones":{"b":{"rotate":[{"time":0,"angle":-90}]}}}
})";

class StateTest : public ::testing::Test {
public:
    void SetUp() override { reset(); }

    // Called by SetUp() and again before each scenario, because one test walks the whole table and
    // gtest runs SetUp() once for it. Whatever a scenario can change is rebuilt here: the mixes in
    // stateData, the tracks, the skeleton, the reports and the hook.
    void reset() {
        // unique_ptr already holds null while the old state is being destroyed, and record() looks
        // up the current entry through it, so this step relies on destruction reporting nothing.
        state.reset();
        data = spine_test::load(spine_test::skeletonWith(kAnimations));
        ASSERT_TRUE(data);
        stateData = std::make_shared<AnimationStateData>(data);
        state = std::make_unique<AnimationState>(stateData);
        skeleton = std::make_unique<Skeleton>(data);
        reports.clear();
        hook = nullptr;
        TrackListeners& l = state->getListeners();
        l.start = [this](int t) { record("start", t); };
        l.interrupt = [this](int t) { record("interrupt", t); };
        l.end = [this](int t) { record("end", t); };
        l.complete = [this](int t, int loops) { record("complete", t, " " + std::to_string(loops)); };
        l.event = [this](int t, const Event* e) { record("event", t, " " + e->getName()); };
    }

    // Each report names the entry that is current on its track during the call.
    void record(const std::string& what, int track, const std::string& extra = "") {
        // Looked up during the call, so the lists also pin down when the track switches:
        // "interrupt" and "end" still see the old entry, "start" sees the new one, and "-" stands
        // for an empty track.
        TrackEntry* current = state->getCurrent(track);
        const std::string name = current ? current->getAnimationName() : "-";
        reports.push_back(what + " " + std::to_string(track) + " " + name + extra);
        // Runs after the line is stored, so reports caused by the hook follow the one that
        // triggered it. The name is a copy because the hook may replace or clear the entry it came
        // from.
        if (hook) hook(what, track, name);
    }
    // Puts a probe line into the same list as the reports, so a scenario can check what is on a
    // track at one point between them.
    void mark(int track) { record("current", track); }

    std::shared_ptr<SkeletonData> data;
    std::shared_ptr<AnimationStateData> stateData;
    std::unique_ptr<AnimationState> state;
    std::unique_ptr<Skeleton> skeleton;
    std::vector<std::string> reports;
    // Gets the kind of report, the track and the current animation's name, but not the extra text.
    // Hooks that set animations filter on these, since the new entry's own reports come back
    // through the same hook.
    std::function<void(const std::string&, int, const std::string&)> hook;
};

// One row of the table. run takes the fixture as an argument because a lambda in the table
// captures nothing, and expected is the full list of reports, so an extra report fails the row as
// surely as a lost one.
struct Scenario {
    const char* name;
    std::function<void(StateTest&)> run;
    std::vector<std::string> expected;
};

TEST_F(StateTest, ReportsComeInOrderAtTheirMoments) {
    const std::vector<Scenario> scenarios = {
        {"set replacing a playing entry",
         [](StateTest& s) {
             s.state->setAnimation(0, "one", false);
             // Stops short of e1 at 0.5 and of the end at 1 s, so the replaced entry reports
             // neither an event nor a complete.
             s.state->update(0.25f);
             s.state->setAnimation(0, "two", false);
         },
         {"start 0 one", "interrupt 0 one", "end 0 one", "start 0 two"}},
        {"a non-looping entry ends and leaves the track",
         [](StateTest& s) {
             s.state->setAnimation(0, "two", false);
             s.state->update(0.3f);
             // Brings the time to 0.6, past the 0.5 s length. An entry that runs out with nothing
             // queued ends without an interrupt, and the track is empty afterwards.
             s.state->update(0.3f);
             s.mark(0);
         },
         {"start 0 two", "event 0 two e2", "event 0 two e2", "complete 0 two 1", "end 0 two", "current 0 -"}},
        {"a looping entry completes each pass",
         [](StateTest& s) {
             s.state->setAnimation(0, "loop", true);
             // Reaches 0.6, 1.2, 1.8 and 2.4. The second step crosses 0.75 and 1, so it reports
             // e2, then complete 1, then e1 of the next pass, which shows the order at the loop
             // point.
             for (int i = 0; i < 4; ++i) s.state->update(0.6f);
         },
         {"start 0 loop", "event 0 loop e1", "event 0 loop e2", "complete 0 loop 1", "event 0 loop e1",
          "event 0 loop e2", "complete 0 loop 2", "event 0 loop e1"}},
        {"clear one track, then all",
         [](StateTest& s) {
             s.state->setAnimation(0, "one", false);
             s.state->setAnimation(3, "two", false);
             s.state->update(0.1f);
             s.state->clearTrack(0);
             // Track 0 is empty by now, so it gets no second "end"; track 3 ends here. Clearing a
             // track reports no interrupt.
             s.state->clearTracks();
             s.mark(0);
             s.mark(3);
         },
         {"start 0 one", "start 3 two", "event 3 two e2", "end 0 one", "end 3 two", "current 0 -", "current 3 -"}},
        {"add with delay 0 after a non-looping entry",
         [](StateTest& s) {
             s.state->setAnimation(0, "two", false);
             // Delay 0 means "when the entry before it is done", here at 0.5. The second step
             // crosses that point, and unlike an entry that simply runs out, "two" is reported as
             // interrupted before it ends.
             s.state->addAnimation(0, "one", false, 0);
             s.state->update(0.4f);
             s.state->update(0.2f);
         },
         {"start 0 two", "event 0 two e2", "event 0 two e2", "complete 0 two 1", "interrupt 0 two", "end 0 two",
          "start 0 one"}},
        {"add with delay 0 after a looping entry waits for the pass in progress",
         [](StateTest& s) {
             s.state->setAnimation(0, "loop", true);
             s.state->update(1.2f);
             // Added at 1.2, inside the second pass, so the switch falls at 2. The next steps
             // reach 1.9 and 2.1. Complete 2 is reported, but e1 of a third pass is not, because
             // the loop is cut exactly there.
             s.state->addAnimation(0, "two", false, 0);
             s.state->update(0.7f);
             s.state->update(0.2f);
         },
         {"start 0 loop", "event 0 loop e1", "event 0 loop e2", "complete 0 loop 1", "event 0 loop e1",
          "event 0 loop e2", "complete 0 loop 2", "interrupt 0 loop", "end 0 loop", "start 0 two",
          "event 0 two e2"}},
        {"add with a delay after a looping entry cuts it there",
         [](StateTest& s) {
             s.state->setAnimation(0, "loop", true);
             // The delay counts from the start of the entry before it. The steps reach 1 and 1.6,
             // so the cut at 1.5 comes before the second e2 at 1.75 and no second complete is
             // reported. "two" has moved by the end of that step, hence its e2 at 0.
             s.state->addAnimation(0, "two", false, 1.5f);
             s.state->update(1.0f);
             s.state->update(0.6f);
         },
         {"start 0 loop", "event 0 loop e1", "event 0 loop e2", "complete 0 loop 1", "event 0 loop e1",
          "interrupt 0 loop", "end 0 loop", "start 0 two", "event 0 two e2"}},
        {"add with a delay after a non-looping entry holds it until then",
         [](StateTest& s) {
             s.state->setAnimation(0, "two", false);
             s.state->addAnimation(0, "one", false, 0.8f);
             // Past the 0.5 s length but short of the 0.8 s delay: "two" has completed, yet it
             // stays current until its follower takes over in the step to 0.9.
             s.state->update(0.6f);
             s.mark(0);
             s.state->update(0.3f);
         },
         {"start 0 two", "event 0 two e2", "event 0 two e2", "complete 0 two 1", "current 0 two", "interrupt 0 two",
          "end 0 two", "start 0 one"}},
        {"add on an empty track waits for its delay",
         [](StateTest& s) {
             s.state->addAnimation(2, "one", false, 0.5f);
             s.state->update(0.3f);
             s.mark(2);
             s.state->update(0.3f);
             // With no delay and nothing on the track, the start is reported inside the call
             // itself, without an update.
             s.state->addAnimation(4, "two", false, 0);
         },
         {"current 2 -", "start 2 one", "start 4 two"}},
        {"a mixed change reports at once",
         [](StateTest& s) {
             s.stateData->setMix("one", "two", 0.2f);
             s.state->setAnimation(0, "one", false);
             // Lands exactly on e1 at 0.5, and an event at the very end of a step belongs to that
             // step. The mix lets the old entry go on fading, but its interrupt and end do not
             // wait for the fade.
             s.state->update(0.5f);
             s.state->setAnimation(0, "two", false);
         },
         {"start 0 one", "event 0 one e1", "interrupt 0 one", "end 0 one", "start 0 two"}},
        {"a complete listener sets its own track",
         [](StateTest& s) {
             TrackEntry* two = s.state->setAnimation(0, "two", false);
             AnimationState* state = s.state.get();
             // The entry's listener runs before the state's, yet the list has "complete 0 two 1"
             // ahead of the interrupt. So what the request causes is reported after the current
             // report has reached both listeners.
             two->setCompleteListener([state](int, int) { state->setAnimation(0, "loop", true); });
             s.state->update(0.6f);
             s.state->update(0.1f);
         },
         {"start 0 two", "event 0 two e2", "event 0 two e2", "complete 0 two 1", "interrupt 0 two", "end 0 two",
          "start 0 loop", "event 0 loop e1"}},
        {"an end listener starts the next move on another track",
         [](StateTest& s) {
             s.hook = [&s](const std::string& what, int track, const std::string& name) {
                 // The new entry sits on a higher track, yet the 0.6 s step in progress does not
                 // move it: otherwise e1 at 0.5 would appear in the list.
                 if (what == "end" && name == "two") s.state->setAnimation(track + 1, "one", false);
             };
             s.state->setAnimation(1, "two", false);
             s.state->update(0.6f);
         },
         {"start 1 two", "event 1 two e2", "event 1 two e2", "complete 1 two 1", "end 1 two", "start 2 one"}},
        {"an end listener replaces the replacement",
         [](StateTest& s) {
             s.hook = [&s](const std::string& what, int, const std::string& name) {
                 // Runs while "two" is taking over from "one". "two" still gets its whole life of
                 // start, interrupt and end before "loop" starts, so listeners that pair starts
                 // with ends stay balanced.
                 if (what == "end" && name == "one") s.state->setAnimation(0, "loop", true);
             };
             s.state->setAnimation(0, "one", false);
             s.state->setAnimation(0, "two", false);
             s.mark(0);
         },
         {"start 0 one", "interrupt 0 one", "end 0 one", "start 0 two", "interrupt 0 two", "end 0 two",
          "start 0 loop", "current 0 loop"}},
        {"a start listener replaces its own entry",
         [](StateTest& s) {
             s.hook = [&s](const std::string& what, int, const std::string& name) {
                 // The name check stops the chain: the start of "two" calls this hook again and
                 // must not set anything.
                 if (what == "start" && name == "one") s.state->setAnimation(0, "two", false);
             };
             TrackEntry* one = s.state->setAnimation(0, "one", false);
             EXPECT_EQ(one->getAnimationName(), "one");  // still valid after being replaced
             one->setTimeScale(2);
         },
         {"start 0 one", "interrupt 0 one", "end 0 one", "start 0 two"}},
        {"an event listener clears the track: nothing more from it",
         [](StateTest& s) {
             s.hook = [&s](const std::string& what, int track, const std::string&) {
                 // The 0.6 s step would also cross the second e2 at 0.25 and the end at 0.5. Once
                 // the track is cleared, the rest of the step is dropped and "end" is the last
                 // report.
                 if (what == "event") s.state->clearTrack(track);
             };
             s.state->setAnimation(0, "two", false);
             s.state->update(0.6f);
         },
         {"start 0 two", "event 0 two e2", "end 0 two"}},
        {"a listener on one track clears all: later tracks report nothing more",
         [](StateTest& s) {
             s.hook = [&s](const std::string& what, int, const std::string&) {
                 // Both tracks have an e2 due at 0 in this step. Track 0 is handled first, so its
                 // hook clears track 1 before that event is reported, and track 1 gets its "end"
                 // alone.
                 if (what == "event") s.state->clearTracks();
             };
             s.state->setAnimation(0, "two", false);
             s.state->setAnimation(1, "two", false);
             s.state->update(0.1f);
         },
         {"start 0 two", "start 1 two", "event 0 two e2", "end 0 two", "end 1 two"}},
        {"events fire once however small the steps",
         [](StateTest& s) {
             s.state->setAnimation(0, "one", false);
             // Thirty steps make 1.5 s, enough to pass the end at 1. Sums of 0.05 are inexact in
             // float, so no step can be relied on to land on 0.5, and e1 must still show up once.
             for (int i = 0; i < 30; ++i) s.state->update(0.05f);
         },
         {"start 0 one", "event 0 one e1", "complete 0 one 1", "end 0 one"}},
        {"one big step reports every pass it crosses",
         [](StateTest& s) {
             s.state->setAnimation(0, "loop", true);
             s.state->update(2.5f);
         },
         {"start 0 loop", "event 0 loop e1", "event 0 loop e2", "complete 0 loop 1", "event 0 loop e1",
          "event 0 loop e2", "complete 0 loop 2", "event 0 loop e1"}},
        {"nothing fires while time is scaled to 0 or does not move",
         [](StateTest& s) {
             s.state->setAnimation(0, "two", false);
             // A step of no length fires nothing, not even the e2 keyed at 0. That event stays due
             // through both zero scales, the state's and then the entry's, and fires in the
             // closing 0.1 s step.
             s.state->update(0);
             s.state->setTimeScale(0);
             for (int i = 0; i < 3; ++i) s.state->update(1);
             s.state->setTimeScale(1);
             s.state->getCurrent(0)->setTimeScale(0);
             s.state->update(1);
             s.state->getCurrent(0)->setTimeScale(1);
             s.state->update(0.1f);
         },
         {"start 0 two", "event 0 two e2"}},
        {"entry listeners come before the state's",
         [](StateTest& s) {
             TrackEntry* e = s.state->setAnimation(0, "two", false);
             e->setEventListener([&s](int, const Event*) { s.reports.push_back("entry event"); });
             e->setEndListener([&s](int) { s.reports.push_back("entry end"); });
             s.state->update(0.1f);
             s.state->clearTrack(0);
         },
         {"start 0 two", "entry event", "event 0 two e2", "entry end", "end 0 two"}},
    };
    for (const Scenario& scenario : scenarios) {
        reset();
        scenario.run(*this);
        EXPECT_EQ(reports, scenario.expected) << scenario.name;
    }
}

TEST_F(StateTest, MixFadesFromTheOldPose) {
    stateData->setMix("one", "down", 0.4f);
    // Bone 1 is the one the test animations move. The reference stays good because the skeleton is
    // not rebuilt within this test.
    Bone& bone = skeleton->getBones()[1];
    state->setAnimation(0, "one", false);
    state->update(0.5f);
    state->apply(*skeleton);
    EXPECT_NEAR(bone.getRotation(), 45, 1e-3);
    TrackEntry* down = state->setAnimation(0, "down", false);
    EXPECT_FLOAT_EQ(down->getMixDuration(), 0.4f);
    // The old entry hangs on to the new one for as long as it fades, and apply() needs it to
    // compute the blend.
    ASSERT_TRUE(down->getMixingFrom());
    // Both entries advance: "one" goes from 0.5 to 0.7, and the mix reaches 0.2 of 0.4, or one
    // half. The result is 63 - 76.5 = -13.5 degrees.
    state->update(0.2f);
    state->apply(*skeleton);
    // "one" at 0.7 s is at 63 degrees; half way to -90 along the shorter way.
    EXPECT_NEAR(bone.getRotation(), 63 + (-90 - 63) * 0.5f, 1e-2);
    state->update(0.3f);
    state->apply(*skeleton);
    EXPECT_NEAR(bone.getRotation(), -90, 1e-3);
    // The old entry goes once a pose at the full mix has been made.
    EXPECT_TRUE(down->getMixingFrom());
    // Moves no time, but update() is where the faded entry is let go, so a zero step is enough
    // once apply() has posed the full mix.
    state->update(0);
    EXPECT_EQ(down->getMixingFrom(), nullptr);

    // An entry that runs out while still fading in leaves its own last pose.
    stateData->setMix("one", "flash", 0.4f);
    state->setAnimation(0, "one", false);
    state->update(0.5f);
    state->setAnimation(0, "flash", false);
    // "flash" has no length, so it runs out in this step with the mix at 0.1 of 0.4. A quarter
    // blend from "one" at 0.6 s would give 54 - 36 = 18 degrees; the last pose is made at full
    // strength instead.
    state->update(0.1f);
    state->apply(*skeleton);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_NEAR(bone.getRotation(), -90, 1e-3);
}

TEST_F(StateTest, HigherTracksPoseOverLowerOnesAndTheLastPoseIsKept) {
    Bone& bone = skeleton->getBones()[1];
    state->setAnimation(0, "one", false);
    state->setAnimation(1, "down", false);
    state->update(0.5f);
    // Tracks are applied from low to high. "one" turns the bone to 45 and "down" then overwrites
    // it with -90.
    state->apply(*skeleton);
    EXPECT_NEAR(bone.getRotation(), -90, 1e-3);
    state->clearTrack(1);
    state->update(0.7f);  // "one" runs out past its end in this step
    state->apply(*skeleton);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_NEAR(bone.getRotation(), 90, 1e-3);  // its last pose, not the one before
    // With every track empty, apply() leaves the skeleton as it is instead of returning it to the
    // setup pose.
    state->update(1);
    state->apply(*skeleton);
    EXPECT_NEAR(bone.getRotation(), 90, 1e-3);
}

TEST_F(StateTest, SetupPoseThenSetAndUpdateZeroShowsTheFirstPose) {
    Bone& bone = skeleton->getBones()[1];
    state->setAnimation(0, "down", false);
    state->update(0.1f);
    state->apply(*skeleton);
    state->clearTracks();
    // "two" has translate keys and no rotate keys, so without this call the -90 degrees left by
    // "down" would stay on the bone.
    skeleton->setToSetupPose();
    state->setAnimation(0, "two", false);
    state->update(0);
    state->apply(*skeleton);
    EXPECT_NEAR(bone.getRotation(), 0, 1e-4);
    EXPECT_NEAR(bone.getX(), 0, 1e-4);
}

// A playing entry starts each key search where its last pose found the key. Wherever its time
// goes next (a frame on, several keys ahead, back, onto a key, onto keys that share a time,
// round the loop) it poses exactly what the animation posed by hand there, which searches afresh.
TEST_F(StateTest, AnEntryPosesAtAnyTimeWhatTheAnimationPosedByHandShows) {
    // The keys are chosen for awkward searches: two rotate keys share 0.5, and the translate keys
    // run from 0.1 to 0.9, so some of the times tried lie before the first key or after the last.
    const auto keyed = spine_test::load(spine_test::skeletonWith(R"({"steps": {
      "bones": {"b": {"rotate": [{"time":0,"angle":0},{"time":0.25,"angle":40},{"time":0.5,"angle":-30},
                                 {"time":0.5,"angle":60},{"time":0.75,"angle":10},{"time":1,"angle":90}],
                      "translate": [{"time":0.1,"x":1},{"time":0.3,"x":-4},{"time":0.6,"x":9},{"time":0.9,"x":2}]}},
      "slots": {"s": {"color": [{"time":0,"color":"ff0000ff"},{"time":0.4,"color":"00ff00ff"},
                                {"time":0.8,"color":"0000ffff"}]}}}})"));
    ASSERT_TRUE(keyed);
    auto shown = [](const Skeleton& posed) {
        const Bone& b = posed.getBones()[1];
        const engine::Color4F& c = posed.getSlots()[0].getColor();
        return std::array<float, 4>{b.getRotation(), b.getX(), c.r, c.g};
    };
    AnimationState playing(std::make_shared<AnimationStateData>(keyed));
    TrackEntry* entry = playing.setAnimation(0, "steps", true);
    // The order matters, because each search starts from the one before: 0.95 to 0.2 goes back,
    // 0.5 lands on the shared keys, and 2.75 wraps to 0.75 in the third pass.
    for (float t : {0.f, 0.05f, 0.12f, 0.27f, 0.95f, 0.2f, 0.5f, 0.45f, 0.55f, 0.3f, 1.4f, 2.75f, 3.f, 0.08f, 0.f}) {
        // Fresh skeletons for each time, so a value that fails to be written shows up and is not
        // hidden by the pose before.
        Skeleton byState(keyed), byHand(keyed);
        entry->setTrackTime(t);
        // A zero step keeps the time just set by setTrackTime().
        playing.update(0);
        playing.apply(byState);
        keyed->findAnimation("steps")->apply(byHand, t, true);
        // Compares floats exactly: starting the search elsewhere must find the same keys and so
        // give the same result to the bit.
        EXPECT_EQ(shown(byState), shown(byHand)) << "track time " << t;
    }
}

TEST_F(StateTest, ManyTracksAndBadRequests) {
    EXPECT_TRUE(state->setAnimation(12, "one", true));
    EXPECT_TRUE(state->setAnimation(20, "two", true));
    // The count is the highest used index plus one, not the number of tracks playing, which is two
    // here.
    EXPECT_EQ(state->getTrackCount(), 21);
    EXPECT_EQ(state->getCurrent(12)->getAnimationName(), "one");
    reports.clear();
    // what is a word that must occur in the log line, so a request has to be refused for the right
    // reason.
    struct Case { const char* what; std::function<bool()> call; };
    const Case cases[] = {
        {"animation", [&] { return state->setAnimation(12, "nope", false) != nullptr; }},
        {"animation", [&] { return state->addAnimation(12, "nope", false, 0) != nullptr; }},
        {"track", [&] { return state->setAnimation(-1, "one", false) != nullptr; }},
        {"track", [&] { return state->addAnimation(AnimationState::kMaxTracks, "one", false, 0) != nullptr; }},
        {"animation", [&] { return stateData->setMix("one", "nope", 1); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 means one line per refused request.
        spine_test::LogCapture log;
        EXPECT_FALSE(c.call()) << c.what;
        ASSERT_EQ(log.count(), 1u) << c.what;
        EXPECT_NE(log.texts()[0].find(c.what), std::string::npos) << log.texts()[0];
    }
    // A refused request is without effect: no report, and track 12 keeps the entry it had.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(state->getCurrent(12)->getAnimationName(), "one");
}

TEST_F(StateTest, ListenersMayDropAllListenersWhileCalled) {
    TrackEntry* e = state->setAnimation(0, "two", false);
    AnimationState* s = state.get();
    int calls = 0;
    // The 0.6 s step crosses e2 twice and the end. After the first call nobody is left to tell:
    // the second e2 does not reach this listener, and the state's listener misses even the first.
    e->setEventListener([s, &calls](int, const Event*) {
        ++calls;
        s->clearListeners();  // as a node's cleanup does
    });
    state->update(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(reports, std::vector<std::string>{"start 0 two"});
}

TEST_F(StateTest, DestructionReportsNothing) {
    state->setAnimation(0, "one", false);
    state->addAnimation(0, "two", false, 0);
    state->setAnimation(1, "loop", true);
    reports.clear();
    // Covers an entry that is playing, one that is queued and one that loops. An "end" sent from
    // here would reach record() while the fixture's state pointer is already null.
    state.reset();
    EXPECT_TRUE(reports.empty());
}

} // namespace
