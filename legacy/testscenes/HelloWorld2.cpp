/*
 * Runs a skeleton from a state table that init reads and logs. changeStateWithCondition looks up
 * the condition in the current state's entry, stores the wanted state in nextState and sets its
 * animation; the skeleton's start listener then copies nextState to currentState. Touches take
 * another path: onTouchBegan computes a box from the slot's vertices and tests the touch against
 * it in the layer's coordinates.
 */
#include "legacy/testscenes/HelloWorld2.h"

#include <algorithm>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/spine/Attachment.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/spine/Slot.h"
#include "legacy/testscenes/TestSceneChrome.h"
#include "ui/KVTouchableSprite.h"

using namespace engine;
using engine::spine::SkeletonAnimation;

// Dictionaries and arrays are written by recursion, so nesting can go to any depth the stack
// allows. Keys are sorted first, which makes the text independent of the map's own order. A
// dictionary with b = 1 and a = the array x, y gives "{ a = ( x, y ); b = 1; }"; an empty one
// gives "{ }" and an empty array "( )".
std::string describeValue(const Value& value) {
    switch (value.getType()) {
    case Value::Type::MAP: {
        std::vector<std::string> keys;
        for (const auto& entry : value.asValueMap()) keys.push_back(entry.first);
        std::sort(keys.begin(), keys.end());
        std::string text = "{";
        for (const std::string& key : keys)
            text += " " + key + " = " + describeValue(value.asValueMap().at(key)) + ";";
        return text + " }";
    }
    case Value::Type::VECTOR: {
        std::string text = "(";
        bool first = true;
        for (const Value& item : value.asValueVector()) {
            text += (first ? " " : ", ") + describeValue(item);
            first = false;
        }
        return text + " )";
    }
    case Value::Type::BOOLEAN:
        return value.asBool() ? "true" : "false";
    case Value::Type::NONE:
        return "null";
    default:
        return value.asString();
    }
}

Scene* HelloWorld2::createScene() {
    Scene* scene = Scene::create();
    if (HelloWorld2* layer = create()) scene->addChild(layer);
    return scene;
}

HelloWorld2* HelloWorld2::create() { return engine::createWithInit<HelloWorld2>(); }

HelloWorld2::~HelloWorld2() = default;

bool HelloWorld2::init() {
    if (!Layer::init()) return false;
    addTestSceneChrome(this, [this](Ref* sender) { menuCloseCallback(sender); });

    stateChange = FileUtils::getInstance()->getValueMapFromFile("StateChange.plist");
    std::vector<std::string> names;
    for (const auto& entry : stateChange) names.push_back(entry.first);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        engine::log("%s: %s", name.c_str(), describeValue(stateChange.at(name)).c_str());

    const Size win = Director::getInstance()->getWinSize();
    skeleton = SkeletonAnimation::createWithFile("ipad/armature/princess_1.json", "ipad/armature/princess_1.atlas", 1.0f);
    // Until a first animation has started, conditions are looked up under the name "none", so they
    // have an effect only if the table has an entry of that name.
    currentState = "none";
    if (skeleton) {
        // The listener reads nextState when an animation starts, not when it is requested, so
        // nextState must hold the new name before setAnimation is called.
        skeleton->setStartListener([this](int) { currentState = nextState; });
        skeleton->setDebugSlotsEnabled(true);
        skeleton->setPosition(Vec2(win.width / 2, 200));
        // The skeleton also advances every frame, so a state's animation plays on screen.
        skeleton->scheduleUpdate();
        addChild(skeleton);
    }

    scheduleUpdate();
    setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    auto* listener = EventListenerTouchOneByOne::create();
    // Leaves the touches available to other listeners, although onTouchBegan claims every one.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    if (KVTouchableSprite* sprite = KVTouchableSprite::create("CloseNormal.png")) {
        addChild(sprite, 100);
        sprite->setDelegate(this);
        sprite->setPosition(Vec2(win.width * 0.1f, 50));
        sprite->setTouchEnabled(true);
        sprite->setScale(2.0f);
    }
    return true;
}

void HelloWorld2::update(float) {}

// The result points into stateChange, so it must not be kept across a change of the table.
const ValueMap* HelloWorld2::stateEntry(const std::string& name) const {
    const auto found = stateChange.find(name);
    if (found == stateChange.end() || found->second.isNull()) return nullptr;
    if (found->second.getType() != Value::Type::MAP) {
        engine::log("HelloWorld2: the entry of state %s is not a dictionary", name.c_str());
        return nullptr;
    }
    return &found->second.asValueMap();
}

// With currentState "idle", an entry idle = { tap = jump } and jump = { animation_name = hop; loop
// = true }, the condition "tap" sets nextState to "jump" and plays "hop" in a loop. A condition
// the current state does not list is ignored.
void HelloWorld2::changeStateWithCondition(const std::string& condition) {
    const ValueMap* current = stateEntry(currentState);
    if (!current) return;
    const auto next = current->find(condition);
    if (next == current->end() || next->second.isNull()) return;
    nextState = next->second.asString();
    // When the target state has no entry, no animation is set here, and nextState already holds
    // its name.
    const ValueMap* target = stateEntry(nextState);
    if (!target || !skeleton) return;
    const auto loop = target->find("loop");
    const auto animation = target->find("animation_name");
    // A state without a "loop" key plays its animation once.
    const bool loops = loop != target->end() && loop->second.asBool();
    const std::string name = animation != target->end() ? animation->second.asString() : "";
    skeleton->setAnimation(0, name, loops);
}

Vec2 HelloWorld2::getLocationByTouchesInNode(Touch* touch, Node* node) const {
    return node->convertToNodeSpace(touch->getLocation());
}

// Returns true on every path, so the result does not tell whether the attachment was hit.
bool HelloWorld2::onTouchBegan(Touch* touch, Event*) {
    if (!skeleton || !touch) return true;
    const spine::Slot* slot = skeleton->findSlot("one_balloon_body");
    const spine::Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    if (!attachment) return true;
    std::vector<float> vertices;
    // At least one x, y pair is needed, because the box starts from the first vertex.
    if (!slot->computeWorldVertices(skeleton->getSkeleton()->getBones(), vertices) || vertices.size() < 2) return true;
    float minX = vertices[0], maxX = vertices[0], minY = vertices[1], maxY = vertices[1];
    // Values alternate x and y; testing i + 1 keeps the loop from reading past an incomplete last
    // pair.
    for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
        minX = std::min(minX, vertices[i]);
        maxX = std::max(maxX, vertices[i]);
        minY = std::min(minY, vertices[i + 1]);
        maxY = std::max(maxY, vertices[i + 1]);
    }
    // Only the lower left corner is converted from skeleton to layer coordinates, while width and
    // height are used as computed. Vertices (10, 20), (40, 20) and (40, 60) give a 30 by 40 box;
    // with the skeleton at (512, 200) in the layer, its corner is (522, 220). This relies on the
    // skeleton being neither scaled nor rotated against the layer.
    const Vec2 origin = convertToNodeSpace(skeleton->convertToWorldSpace(Vec2(minX, minY)));
    const Rect box(origin.x, origin.y, maxX - minX, maxY - minY);
    if (box.containsPoint(getLocationByTouchesInNode(touch, this)))
        engine::log("------  Touche Attachment %s", attachment->getName().c_str());
    return true;
}

void HelloWorld2::onTouchMoved(Touch*, Event*) {}
void HelloWorld2::onTouchEnded(Touch*, Event*) {}
void HelloWorld2::onTouchCancelled(Touch*, Event*) {}

void HelloWorld2::didStartMovingSprite(KVTouchableSprite*) {}
void HelloWorld2::didMoveSprite(KVTouchableSprite*) {}
void HelloWorld2::didEndMovingSprite(KVTouchableSprite*) {}

void HelloWorld2::menuCloseCallback(Ref*) { Director::getInstance()->end(); }
