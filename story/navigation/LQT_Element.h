// A sprite the spa level puts on a girl and takes off again (face masks, foam bubbles), with
// the flag that says whether it is still on.
#pragma once

#include <string>

#include "engine/scene/Sprite.h"

class LQT_Element : public engine::Sprite {
public:
    LQT_Element() = default;
    // Null when the picture cannot be loaded.
    static LQT_Element* spriteWithFileName(const std::string& fileName);

    void setShow(bool show) { show_ = show; }
    bool getShow() const { return show_; }
    void setIsLeft(bool isLeft) { isLeft_ = isLeft; }
    bool getIsLeft() const { return isLeft_; }
    void setHaveChild(bool haveChild) { haveChild_ = haveChild; }
    bool getHaveChild() const { return haveChild_; }

    // Kept for the levels' interface; the element has no fade of its own.
    void startFadeout() {}
    void reduceOpacity() {}
    void pauseFadeout() {}

private:
    bool show_ = true;
    bool isLeft_ = true;
    bool haveChild_ = false;
};
