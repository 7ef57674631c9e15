// The welcome talk: a girl's portrait slides in from the left over a dimmed screen and a speech
// bubble with a text picture grows from her; the first touch anywhere, also during the
// entrance, closes it at once and tells the delegate once. Touches are not swallowed. Game
// thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}
namespace RMUI {
class RMPopLayer;
}

class UI_WelcomePeopleTalkDelegate {
public:
    UI_WelcomePeopleTalkDelegate() = default;
    virtual ~UI_WelcomePeopleTalkDelegate() = default;
    virtual void closeLevelTipAlert() = 0;
};

class UI_WelcomePeopleTalk : public engine::Layer {
public:
    // The point of the portrait picture the bubble grows from.
    static constexpr float kBubbleX = 234;
    static constexpr float kBubbleY = 408;

    UI_WelcomePeopleTalk() = default;
    ~UI_WelcomePeopleTalk() override = default;
    // `people` picks "ui_smtr_<people>.png"; the text is the unlocked one when `unlocked`, else
    // the first or the later one. Null when a layer or the portrait cannot be made.
    static UI_WelcomePeopleTalk* create(int people, bool firstText, bool unlocked);
    virtual bool initWithPeople(int people, bool firstText, bool unlocked);
    void setWelcomePlepleTalkDelegate(UI_WelcomePeopleTalkDelegate* delegate) { delegate_ = delegate; }

    void afterWelcomePeopleMoveToTargetCallBack();
    void setLayerTouchEnableTrue() { setTouchEnabled(true); }
    void setLayerTouchEnableFalse() { setTouchEnabled(false); }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void welcomePlepleCompleteCallBack(engine::Node* sender);
    void removeSp(engine::Node* sender);

    engine::Sprite* getPortrait() const { return portrait_; }
    engine::Sprite* getBubble() const { return bubble_; }
    engine::Sprite* getText() const { return text_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    engine::Size designSize_;
    engine::Sprite* portrait_ = nullptr;
    engine::Sprite* bubble_ = nullptr;
    engine::Sprite* text_ = nullptr;
    UI_WelcomePeopleTalkDelegate* delegate_ = nullptr;
    bool closing_ = false;  // the first touch closes; later ones (or a second listener) do nothing
};
