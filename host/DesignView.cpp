#include "host/DesignView.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace host {

void setUpDesignView() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) {
        view = engine::GLView::create("Sleepover party");
        director->setOpenGLView(view);
    }
    view->setDesignResolutionSize(640, 960, engine::ResolutionPolicy::SHOW_ALL);
    director->setContentScaleFactor(0.5f);
    director->setAnimationInterval(1.0 / 60);
}

} // namespace host
