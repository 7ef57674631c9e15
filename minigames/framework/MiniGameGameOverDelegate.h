// Told by the game-over overlay's OK button: store the best score and show the result.
#pragma once

class MiniGameGameOverDelegate {
public:
    virtual void ToResult() = 0;

protected:
    ~MiniGameGameOverDelegate() = default;
};
