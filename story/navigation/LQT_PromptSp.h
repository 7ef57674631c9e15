// The hint marker of the activity levels: a finger that keeps sliding from a tool to its target,
// or a picture that keeps blinking over the spot to treat next. Its show flag tells the level
// whether the hint still applies.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class LQT_PromptSp : public engine::Sprite {
public:
    LQT_PromptSp() = default;
    // Null when the picture cannot be loaded.
    static LQT_PromptSp* spriteWithFileName(const std::string& fileName);

    void setShow(bool show) { show_ = show; }
    bool getShow() const { return show_; }
    void setPromptPoint(const engine::Vec2& point) { setPosition(point); }

    // Forever: fade in 0.3 s, wait 0.1 s, fade out 0.5 s, wait 0.1 s.
    void promptPlayBlinkAnimation();
    // Forever, from where the marker stands: tilt by -15 degrees, slide to `to`, snap back to
    // `from` upright. Points are in the marker's parent's space; the fingertip (top-left corner)
    // is the anchor.
    void promptPlayMoveAnimaton(const engine::Vec2& from, const engine::Vec2& to);

private:
    bool show_ = true;
};
