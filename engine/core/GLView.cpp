#include "engine/core/GLView.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventTouch.h"
#include "engine/core/Touch.h"

namespace engine {

namespace {
GLContextAttrs g_contextAttrs;
}

GLView* GLView::create(const std::string& viewName) {
    auto* view = new GLView();
    view->viewName_ = viewName;
    view->updateDesignResolution();
    view->autorelease();
    return view;
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect, float frameZoom) {
    GLView* view = create(viewName);
    view->setFrameSize(rect.size.width * frameZoom, rect.size.height * frameZoom);
    return view;
}

GLView::~GLView() {
    for (auto& entry : touches_) entry.second->release();
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("GLView: refused design resolution %gx%g", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    if (frameSize_.width <= 0 || frameSize_.height <= 0 || designSize_.width <= 0 || designSize_.height <= 0)
        return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
    case ResolutionPolicy::SHOW_ALL: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        designSize_.width = std::ceil(frameSize_.width / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designSize_.height = std::ceil(frameSize_.height / scaleY_);
        break;
    case ResolutionPolicy::EXACT_FIT: break;
    }
    const float w = designSize_.width * scaleX_;
    const float h = designSize_.height * scaleY_;
    viewPort_ = Rect((frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER)
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (originOverridden_) return originOverride_;
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        return Vec2((designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2);
    }
    return Vec2();
}

void GLView::setVisibleOrigin(const Vec2& origin) {
    originOverridden_ = true;
    originOverride_ = origin;
}

Vec2 GLView::convertToGL(const Vec2& viewPoint) const {
    const float x = (viewPoint.x - viewPort_.origin.x) / scaleX_;
    const float yFromTop = (viewPoint.y - viewPort_.origin.y) / scaleY_;
    return Vec2(x, designSize_.height - yFromTop);
}

Vec2 GLView::convertToUI(const Vec2& glPoint) const {
    return Vec2(glPoint.x * scaleX_ + viewPort_.origin.x,
                (designSize_.height - glPoint.y) * scaleY_ + viewPort_.origin.y);
}

void GLView::handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::BEGAN, num, ids, xs, ys);
}
void GLView::handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::MOVED, num, ids, xs, ys);
}
void GLView::handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::ENDED, num, ids, xs, ys);
}
void GLView::handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]) {
    handleTouches(Phase::CANCELLED, num, ids, xs, ys);
}

void GLView::handleTouches(Phase phase, int num, const int ids[], const float xs[], const float ys[]) {
    if (num <= 0 || !ids || !xs || !ys) return;
    std::vector<int> idv(ids, ids + num);
    std::vector<float> xv(xs, xs + num), yv(ys, ys + num);
    retain();  // the queued work keeps the view alive
    Director::getInstance()->queueInput([this, phase, idv, xv, yv] {
        dispatchTouches(phase, static_cast<int>(idv.size()), idv.data(), xv.data(), yv.data());
        release();
    });
}

void GLView::dispatchTouches(Phase phase, int num, const int ids[], const float xs[], const float ys[]) {
    std::vector<Touch*> touches;
    for (int i = 0; i < num; ++i) {
        const Vec2 view(xs[i], ys[i]);
        auto it = touches_.find(ids[i]);
        Touch* touch = nullptr;
        if (phase == Phase::BEGAN) {
            if (it != touches_.end()) continue;  // a second begin for a finger already down
            touch = new Touch();
            touches_[ids[i]] = touch;
        } else {
            if (it == touches_.end()) continue;  // never began (or began during a drop)
            touch = it->second;
        }
        touch->setTouchInfo(ids[i], view, convertToGL(view));
        touches.push_back(touch);
    }
    if (touches.empty()) return;

    EventTouch event;
    static const EventTouch::EventCode codes[] = {EventTouch::EventCode::BEGAN, EventTouch::EventCode::MOVED,
                                                  EventTouch::EventCode::ENDED, EventTouch::EventCode::CANCELLED};
    event.setEventCode(codes[static_cast<int>(phase)]);
    event.setTouches(touches);
    for (Touch* t : touches) t->retain();
    Director::getInstance()->getEventDispatcher()->dispatchTouchEvent(&event);
    if (phase == Phase::ENDED || phase == Phase::CANCELLED) {
        for (Touch* t : touches) {
            auto it = touches_.find(t->getID());
            if (it != touches_.end() && it->second == t) {
                touches_.erase(it);
                t->release();
            }
        }
    }
    for (Touch* t : touches) t->release();
}

void GLView::handleKeyEvent(EventKeyboard::KeyCode code, bool pressed) {
    Director::getInstance()->queueInput([code, pressed] {
        EventKeyboard event(code, pressed);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    });
}

void GLView::cancelAllTouches() {
    std::vector<int> ids;
    std::vector<float> xs, ys;
    for (auto& entry : touches_) {
        ids.push_back(entry.first);
        Vec2 v = entry.second->getLocationInView();
        xs.push_back(v.x);
        ys.push_back(v.y);
    }
    if (!ids.empty()) dispatchTouches(Phase::CANCELLED, static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
}

} // namespace engine
