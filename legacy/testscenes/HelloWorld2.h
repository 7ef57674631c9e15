// HelloWorld2: a developer test scene for a skeleton driven by a table of states
// ("StateChange.plist": state -> {"animation_name", "loop", condition -> next state}). Reporting
// a condition in the current state sets the next state's animation on track 0; the current
// state follows when the skeleton reports that animation's start. A touch inside the box of the
// attachment of the slot "one_balloon_body" logs its name. It also carries the close button, the
// title and a draggable test sprite.
#pragma once

#include <string>

#include "engine/base/Value.h"
#include "engine/scene/Layer.h"
#include "ui/KVTouchableSpriteDelegate.h"

namespace engine {
class Ref;
class Scene;
class Touch;
class Event;
namespace spine {
class SkeletonAnimation;
}
} // namespace engine

class HelloWorld2 : public engine::Layer, public KVTouchableSpriteDelegate {
public:
    static engine::Scene* createScene();
    static HelloWorld2* create();
    ~HelloWorld2() override;
    bool init() override;
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void didStartMovingSprite(KVTouchableSprite* sprite) override;
    void didMoveSprite(KVTouchableSprite* sprite) override;
    void didEndMovingSprite(KVTouchableSprite* sprite) override;

    void changeStateWithCondition(const std::string& condition);
    engine::Vec2 getLocationByTouchesInNode(engine::Touch* touch, engine::Node* node) const;
    void menuCloseCallback(engine::Ref* sender);

    engine::spine::SkeletonAnimation* getSkeleton() const { return skeleton; }
    const std::string& getCurrentState() const { return currentState; }
    const std::string& getNextState() const { return nextState; }
    // The state table, as read (tests may replace it).
    engine::ValueMap& stateTable() { return stateChange; }

private:
    // The entry of `name` as a dictionary; null when missing or not a dictionary.
    const engine::ValueMap* stateEntry(const std::string& name) const;

    engine::spine::SkeletonAnimation* skeleton = nullptr;
    std::string currentState;
    std::string nextState;
    engine::ValueMap stateChange;
};

// A value as text: strings as they are, dictionaries as { key = value; ... } in key order,
// arrays as ( a, b ), numbers and bools in their usual form.
std::string describeValue(const engine::Value& value);
