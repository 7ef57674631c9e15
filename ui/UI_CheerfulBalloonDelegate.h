// Told when the celebration balloons have all flown off.
#pragma once

class UI_CheerfulBalloonDelegate {
public:
    virtual void CheerfulBalloonActionEnd() = 0;

protected:
    ~UI_CheerfulBalloonDelegate() = default;
};
