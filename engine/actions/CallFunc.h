// Call-function steps: run a function (with whatever it captured) at once, usually as the last
// step of a sequence. The function may remove or release its own node: the step holds references
// to itself and, through the action manager, to the node for the length of the call.
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    void update(float progress) override;
    virtual void execute();

    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;

private:
    std::function<void()> function_;
};

// Like CallFunc, handing the function the node the step runs on.
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(std::function<void(Node*)> function);

    void execute() override;

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

private:
    std::function<void(Node*)> function_;
};

} // namespace engine
