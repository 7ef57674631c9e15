// What a scene hears from the draggable sprites it owns: the start, each move and the end of a
// drag. The three plain reports must be implemented; the touch variants are optional.
#pragma once

namespace engine {
class Touch;
}

class KVTouchableSprite;

class KVTouchableSpriteDelegate {
public:
    virtual void didStartMovingSprite(KVTouchableSprite* sprite) = 0;
    virtual void didMoveSprite(KVTouchableSprite* sprite) = 0;
    virtual void didEndMovingSprite(KVTouchableSprite* sprite) = 0;
    virtual void didStartMovingSpriteWithTouch(KVTouchableSprite* sprite, engine::Touch* touch) {}
    virtual void didMoveSpriteWithTouch(KVTouchableSprite* sprite, engine::Touch* touch) {}
    virtual void didEndMovingSpriteWithTouch(KVTouchableSprite* sprite, engine::Touch* touch) {}

protected:
    // Scenes are never deleted through this interface.
    ~KVTouchableSpriteDelegate() = default;
};
