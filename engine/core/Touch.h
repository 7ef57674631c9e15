// One finger on the screen: its id and where it is, in view (pixels, y down) and GL (design
// units, y up) coordinates, now, at the previous event and at the start.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    enum class DispatchMode { ALL_AT_ONCE, ONE_BY_ONE };

    Touch() = default;

    int getID() const { return id_; }
    // Design units, origin bottom-left.
    Vec2 getLocation() const { return point_; }
    Vec2 getPreviousLocation() const { return prevPoint_; }
    Vec2 getStartLocation() const { return startPoint_; }
    Vec2 getDelta() const { return point_ - prevPoint_; }
    // View pixels, origin top-left, as the platform reported them.
    Vec2 getLocationInView() const { return viewPoint_; }
    Vec2 getPreviousLocationInView() const { return prevViewPoint_; }
    Vec2 getStartLocationInView() const { return startViewPoint_; }

    // The first report of a touch sets all three points; later ones keep the start.
    void setTouchInfo(int id, const Vec2& viewPoint, const Vec2& glPoint);

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 point_, prevPoint_, startPoint_;
    Vec2 viewPoint_, prevViewPoint_, startViewPoint_;
};

} // namespace engine
