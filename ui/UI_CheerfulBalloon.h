// The celebration that ends a story task: a cheer, four flapping balloons that rise from below
// the screen and leave at the top, and a modal layer that keeps the scene beneath untouchable
// until the last balloon is gone (about 1.7 s after the overlay enters). Then the delegate is
// told once and the modal layer goes; the overlay stays, empty, for its owner to replace.
// Without a delegate the screen stays blocked. Not reused. Game thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/UI_CheerfulBalloonDelegate.h"

namespace RMUI {
class RMPopLayer;
}

class UI_CheerfulBalloon : public engine::Layer {
public:
    UI_CheerfulBalloon() = default;
    static UI_CheerfulBalloon* create();
    bool init() override;

    // Not owned: the scene that shows the celebration.
    void setCheerfulBalloonDelegate(UI_CheerfulBalloonDelegate* delegate) { delegate_ = delegate; }
    // The end of one balloon's flight.
    void cheerfulBalloonActionEndCallback(engine::Node* balloon);

    RMUI::RMPopLayer* getPopLayer() const { return popLayer_; }
    int getBalloonsGone() const { return balloonsGone_; }

private:
    UI_CheerfulBalloonDelegate* delegate_ = nullptr;
    RMUI::RMPopLayer* popLayer_ = nullptr;  // a child until the show ends
    int balloonsGone_ = 0;
};
