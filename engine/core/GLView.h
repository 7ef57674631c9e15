// The drawing surface as the engine sees it: a name, a frame size in pixels, and a design
// resolution mapped onto the frame by a policy (show-all: scaled uniformly, shown whole,
// centred). Touches arrive here in view pixels (origin top-left) and are queued for the
// director, which dispatches them at the start of the next frame.
#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/EventKeyboard.h"

namespace engine {

class Touch;

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class GLView : public Ref {
public:
    // A view of 640 x 960 pixels with a 640 x 960 show-all design resolution.
    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect, float frameZoom = 1);
    ~GLView() override;

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& name) { viewName_ = name; }
    bool isOpenGLReady() const { return true; }

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // The part of the design space that is on screen (the design size under show-all).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Tests (and odd screens) may report a visible origin other than the computed one.
    void setVisibleOrigin(const Vec2& origin);
    void clearVisibleOriginOverride() { originOverridden_ = false; }

    // Where the design space lands in the frame, in pixels.
    const Rect& getViewPortRect() const { return viewPort_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // View pixels (origin top-left) to design units (origin bottom-left), and back.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

    // Platform input in view pixels; queued and dispatched at the start of the next frame.
    void handleTouchesBegin(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const int ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const int ids[], const float xs[], const float ys[]);
    // Cancels every touch still down (a scene change or the app leaving the screen).
    void cancelAllTouches();
    size_t activeTouchCount() const { return touches_.size(); }
    // A key press or release (the device back key is KEY_BACK); queued like touches.
    void handleKeyEvent(EventKeyboard::KeyCode code, bool pressed);

    void end() {}
    void swapBuffers() {}
    void setIMEKeyboardState(bool) {}

private:
    GLView() = default;
    void updateDesignResolution();
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    void handleTouches(Phase phase, int num, const int ids[], const float xs[], const float ys[]);
    // Runs on the game thread when the queued input is dispatched.
    void dispatchTouches(Phase phase, int num, const int ids[], const float xs[], const float ys[]);

    std::string viewName_;
    Size frameSize_{640, 960};
    Size designSize_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    Rect viewPort_{0, 0, 640, 960};
    float scaleX_ = 1;
    float scaleY_ = 1;
    bool originOverridden_ = false;
    Vec2 originOverride_;
    std::map<int, Touch*> touches_;  // active touches by platform id, retained
};

} // namespace engine
