#include "engine/core/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& viewPoint, const Vec2& glPoint) {
    id_ = id;
    if (!started_) {
        started_ = true;
        startPoint_ = prevPoint_ = glPoint;
        startViewPoint_ = prevViewPoint_ = viewPoint;
    } else {
        prevPoint_ = point_;
        prevViewPoint_ = viewPoint_;
    }
    point_ = glPoint;
    viewPoint_ = viewPoint;
}

} // namespace engine
