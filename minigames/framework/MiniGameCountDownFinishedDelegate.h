// Told by the count-down overlay once "GO" has faded: the round starts now.
#pragma once

class MiniGameCountDownFinishedDelegate {
public:
    virtual void goStart() = 0;

protected:
    ~MiniGameCountDownFinishedDelegate() = default;
};
