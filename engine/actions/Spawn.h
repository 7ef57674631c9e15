// Steps that run together, all starting in the same frame; the spawn lasts as long as its
// longest step, and each shorter one gets its last update (progress 1) on the frame it ends.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Spawn : public ActionInterval {
public:
    // Spawn::create(a, b, nullptr): as Sequence::create, ends at the literal nullptr and
    // leaves out null steps with a log line.
    template <typename... Steps>
        requires((std::is_pointer_v<Steps> || std::is_null_pointer_v<Steps>) && ...)
    static Spawn* create(Steps... steps) {
        std::vector<FiniteTimeAction*> list;
        bool ended = false;
        (collect(list, ended, steps), ...);
        return create(list);
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& steps);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    void stop() override;
    void takeOut() override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

private:
    static void collect(std::vector<FiniteTimeAction*>& list, bool& ended, FiniteTimeAction* step);
    static void collect(std::vector<FiniteTimeAction*>&, bool& ended, std::nullptr_t) { ended = true; }

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<bool> finished_;
};

} // namespace engine
