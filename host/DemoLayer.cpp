#include "host/DemoLayer.h"

#include "engine/actions/ActionRotate.h"
#include "engine/actions/Repeat.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/FontRasterizer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemLabel.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace host {

namespace {

constexpr const char* kBitmapFont = "demo/fonts/demo_font.fnt";

// A TrueType face for the TrueType label: DejaVu Sans Bold (fonts-dejavu-core).
const char* trueTypeFont() { return LQT_DEMO_TTF; }

Sprite* place(Node* parent, const char* file, Vec2 at, float scaleX, float scaleY, float rotation) {
    Sprite* s = Sprite::create(file);
    if (!s) return nullptr;
    s->setPosition(at);
    s->setScale(scaleX, scaleY);
    s->setRotation(rotation);
    parent->addChild(s);
    return s;
}

} // namespace

Scene* DemoLayer::scene() {
    Scene* scene = Scene::create();
    if (DemoLayer* layer = DemoLayer::create()) scene->addChild(layer);
    return scene;
}

DemoLayer* DemoLayer::create() {
    auto* layer = new DemoLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DemoLayer::init() {
    if (!Layer::init()) return false;
    const Size win = Director::getInstance()->getWinSize();

    if (Sprite* bg = Sprite::create("demo/background.png")) {
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg, -1);
    }
    if (Sprite* star = place(this, "demo/sprite_star.png", {110, 800}, 1, 1, 0))
        star->runAction(RepeatForever::create(RotateBy::create(4, 360)));
    place(this, "demo/sprite_box.png", {530, 800}, -1, 1, 15);   // mirrored, turned
    place(this, "demo/sprite_tall.png", {560, 560}, 1.2f, 0.8f, -30);
    ball_ = place(this, "demo/sprite_ball.png", {80, 560}, 1, 1, 0);

    if (Label* title = Label::createWithTTF("Engine demo", trueTypeFont(), 44)) {
        title->setPosition(win.width / 2, 900);
        addChild(title, 2);
    }
    if (Label* cjk = Label::createWithSystemFont("系统字体 · system font", "Arial", 30)) {
        cjk->setPosition(win.width / 2, 690);
        cjk->setColor(Color3B(255, 230, 140));
        addChild(cjk, 2);
    }
    counter_ = Label::createWithBMFont(kBitmapFont, "Taps: 0", TextHAlignment::CENTER);
    if (counter_) {
        counter_->setPosition(win.width / 2, 620);
        counter_->setScale(0.8f);
        addChild(counter_, 2);
    }
    status_ = Label::createWithTTF("Back key: not pressed  Tilt: 0.0, 0.0", trueTypeFont(), 22);
    if (status_) {
        status_->setPosition(win.width / 2, 60);
        addChild(status_, 2);
    }

    if (Sprite* barPicture = Sprite::create("demo/sprite_box.png")) {
        bar_ = ProgressTimer::create(barPicture);
        bar_->setType(ProgressTimer::Type::BAR);
        bar_->setMidpoint(Vec2(0, 0.5f));
        bar_->setBarChangeRate(Vec2(1, 0));
        bar_->setScale(2.5f, 0.4f);
        bar_->setPosition(win.width / 2, 400);
        addChild(bar_, 1);
    }

    button_ = MenuItemImage::create("demo/button_normal.png", "demo/button_selected.png",
                                    "demo/button_disabled.png", [this](Ref*) { buttonTapped(); });
    Label* toggleText = Label::createWithBMFont(kBitmapFont, "Disable the button", TextHAlignment::CENTER);
    toggle_ = toggleText ? MenuItemLabel::create(toggleText, [this](Ref*) { toggleTapped(); }) : nullptr;
    std::vector<MenuItem*> items;
    if (button_) {
        button_->setPosition(win.width / 2, 300);
        items.push_back(button_);
    }
    if (toggle_) {
        toggle_->setPosition(win.width / 2, 180);
        toggle_->setScale(0.6f);
        items.push_back(toggle_);
    }
    if (Menu* menu = Menu::createWithArray(items)) {
        menu->setPosition(0, 0);
        addChild(menu, 3);
    }

    setKeypadEnabled(true);
    setAccelerometerEnabled(true);
    return true;
}

void DemoLayer::buttonTapped() {
    ++taps_;
    if (counter_) counter_->setString(format("Taps: %d", taps_));
    if (bar_) bar_->setPercentage(float(taps_ % 6) * 20.f);
    AudioEngine::getInstance()->playEffect("demo/click.wav");
    if (ParticleSystemQuad* burst = ParticleSystemQuad::create("demo/particles/burst.plist")) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(button_->getPosition() + Vec2(0, 60));
        addChild(burst, 10);
    }
}

void DemoLayer::toggleTapped() {
    if (!button_) return;
    const bool enable = !button_->isEnabled();
    button_->setEnabled(enable);
    toggle_->setString(enable ? "Disable the button" : "Enable the button");
}

void DemoLayer::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
    if (code == EventKeyboard::KeyCode::KEY_BACK && status_) status_->setString("Back key: pressed");
}

void DemoLayer::onAcceleration(Acceleration* a, Event*) {
    if (!a) return;
    if (ball_) ball_->setPosition(ball_->getPosition() + Vec2(float(a->x) * 20, float(a->y) * 20));
    if (status_) status_->setString(format("Tilt: %.1f, %.1f", a->x, a->y));
}

} // namespace host
