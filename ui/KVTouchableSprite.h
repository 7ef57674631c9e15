// The sprite behind every tool, garment and object the player drags. It follows the finger by
// the finger's travel (keeping its offset) and reports the drag to its delegate, the owning
// scene. Its touch area is its picture grown evenly to a minimum side, so small tools stay easy
// to pick up, or a rectangle the scene chose with setRect. One finger drags at a time: other
// fingers that come down while a drag runs are not claimed and pass to what lies below.
//
// The touch listener lives while the sprite is in the running scene: it is registered on
// entering and removed on leaving, so a sprite that enters again (a popped hub, a move into
// another scene) still has exactly one. Game thread only.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "ui/KVTouchableSpriteDelegate.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class KVTouchableSprite : public engine::Sprite {
public:
    KVTouchableSprite() = default;
    // Null when the picture cannot be loaded.
    static KVTouchableSprite* create(const std::string& fileName);
    ~KVTouchableSprite() override;

    virtual KVTouchableSpriteDelegate* getDelegate() const { return delegate_; }
    // Not owned: the scene that owns the sprite.
    virtual void setDelegate(KVTouchableSpriteDelegate* delegate) { delegate_ = delegate; }
    virtual int getNeedUsedToolLevel() const { return needUsedToolLevel_; }
    virtual void setNeedUsedToolLevel(int level) { needUsedToolLevel_ = level; }
    // Every field back to its initial value, the delegate excepted.
    virtual bool initSprite();
    virtual bool getMoveDelelgateOnExit() const { return moveDelegateOnExit_; }
    virtual void setMoveDelelgateOnExit(bool move) { moveDelegateOnExit_ = move; }

    // Switching off also ends a drag in progress, without an end report.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    bool isDragging() const { return dragging_; }
    // A touch area in the sprite's own coordinates, from now on.
    void setRect(const engine::Rect& rect);
    engine::Rect getRect() const;
    void setTouchableSpritePriority(int priority) { touchableSpritePriority_ = priority; }
    int getTouchableSpritePriority() const { return touchableSpritePriority_; }
    const engine::Vec2& getLastTouchPoint() const { return lastTouchPoint_; }

    // iPad, or an iPhone wider than 320: the larger minimum side. Never on Android.
    static bool shouldShowHighRetinaImages();

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    // The touch listener follows the scene graph; these have nothing left to do.
    void registerWithTouchDispatcher() {}
    void unregisterWithTouchDispatcher() {}

private:
    void endDrag(engine::Touch* touch);
    void dropListener();

    KVTouchableSpriteDelegate* delegate_ = nullptr;
    int needUsedToolLevel_ = -1;
    engine::Vec2 lastTouchPoint_;
    int touchableSpritePriority_ = 1;
    bool moveDelegateOnExit_ = true;
    engine::Rect customRect_;
    bool hasCustomRect_ = false;
    bool dragging_ = false;
    bool touchEnabled_ = true;
    engine::RefPtr<engine::EventListenerTouchOneByOne> listener_;  // held while registered
};
