#include "ui/promo/RM8822wSprite.h"

#include <cmath>
#include <numbers>

#include "services/PXSpread.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

RM8822wSprite* build(float offsetAlpha, float radius, float animStartDelay) {
    auto* badge = createWithInit<RM8822wSprite>();
    if (!badge) return nullptr;
    badge->setAnimStartDelay(animStartDelay);
    badge->setOffsetAlpha(offsetAlpha);
    badge->setRadius(radius);
    badge->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return badge;
}

} // namespace

RM8822wSprite* RM8822wSprite::create() {
    RM8822wSprite* badge = build(0, 72, 1.4f);
    if (!badge || !badge->initSprite() || !badge->initMenu()) return nullptr;
    return badge;
}

RM8822wSprite* RM8822wSprite::create(float offsetAlpha, float radius, float animStartDelay) {
    RM8822wSprite* badge = build(offsetAlpha, radius, animStartDelay);
    if (!badge || !badge->initSprite()) return nullptr;
    return badge;
}

bool RM8822wSprite::init() { return Node::init(); }

const Size& RM8822wSprite::getContentSize() const {
    return m_button ? m_button->getContentSize() : Node::getContentSize();
}

Sprite* RM8822wSprite::getLetter(int index) const {
    return index >= 0 && index < kLetterCount ? m_letters[index] : nullptr;
}

bool RM8822wSprite::initSprite() {
    float widths[kLetterCount] = {};
    double total = 0;
    for (int k = 0; k < kLetterCount; ++k) {
        Sprite* letter = Sprite::create(format("8822w/%d.png", k + 1));
        if (!letter) return false;
        letter->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        widths[k] = letter->getContentSize().width;
        total += 0.8 * widths[k];
        addChild(letter, 0);
        letter->setScale(0);
        m_letters[k] = letter;
    }

    const double r = m_radius;
    if (r == 0) {
        double c = 0;
        for (int k = 0; k < kLetterCount; ++k) {
            m_letters[k]->setPosition(static_cast<float>(-total / 2 + c + widths[k] / 2.0), 0);
            c += 0.8 * widths[k];
        }
    } else {
        const double pi = std::numbers::pi;
        const double theta = total / r;
        double a = 0;
        for (int k = 0; k < kLetterCount; ++k) {
            a += k == 0 ? 0.5 * widths[0] / r : 0.8 * (0.5 * widths[k - 1] + 0.5 * widths[k]) / r;
            const float phi = static_cast<float>((pi / 2 - theta / 2) + (theta - a));
            const double angle = phi;
            m_letters[k]->setPosition(static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)));
            m_letters[k]->setRotation(static_cast<float>((pi / 2 - angle) * 180 / pi));
        }
    }

    for (int k = 0; k < kLetterCount; ++k) {
        const float d = m_animStartDelay + 0.1f * static_cast<float>(k);
        m_letters[k]->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(d), ScaleTo::create(0.1f, 2.0f), ScaleTo::create(0.1f, 1.0f),
            DelayTime::create(m_animStartDelay + 0.9f - d), nullptr)));
    }
    return true;
}

bool RM8822wSprite::initMenu() {
    m_button = MenuItemImage::create("8822w/ui_start.png", "8822w/ui_start1.png",
                                     [this](Ref* sender) { open8822wClick(sender); });
    if (!m_button) return false;
    m_button->setPosition(Vec2::ZERO);
    Menu* menu = Menu::create(m_button, nullptr);
    menu->setPosition(Vec2::ZERO);
    addChild(menu, -1);
    setScale(0);
    runAction(Sequence::create(DelayTime::create(1.0f), ScaleTo::create(0.2f, 1.0f), ScaleTo::create(0.2f, 0.8f),
                               nullptr));
    return true;
}

void RM8822wSprite::open8822wClick(Ref*) {
    AudioEngine::getInstance()->playEffect("sub_button.mp3", false, 1.0f, 0.0f, 1.0f);
    PXSpread::open8822wUrl();
}
