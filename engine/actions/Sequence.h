// Steps one after another. Each step starts in the frame the step before it ends, so an
// instant step (a call-function, show, hide) runs in the same frame as its predecessor's last
// update, and an interval step shows its progress 0 in that frame.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the list ends at the literal nullptr. A step that is
    // null because its factory failed is left out with a log line, so the steps after it
    // (often the call-function that carries the game on) still run.
    template <typename... Steps>
        requires((std::is_pointer_v<Steps> || std::is_null_pointer_v<Steps>) && ...)
    static Sequence* create(Steps... steps) {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        (collect(list, ended, steps), ...);
        return create(list);
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& steps);
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    void takeOut() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    static void collect(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* step);
    static void collect(std::vector<FiniteTimeAction*>&, bool& ended, std::nullptr_t) { ended = true; }

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> ends_;                // end time of each step, from the sequence's start
    size_t current_ = 0;                      // first step not finished yet
    bool currentStarted_ = false;
};

} // namespace engine
