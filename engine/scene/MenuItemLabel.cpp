#include "engine/scene/MenuItemLabel.h"

#include "engine/scene/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

MenuItemLabel::~MenuItemLabel() {
    if (label_) label_->release();
}

bool MenuItemLabel::initWithLabel(Node* label, Callback callback) {
    if (!label || !initWithCallback(std::move(callback))) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (label == label_) return;
    if (label_) {
        label_->removeFromParentAndCleanup(true);
        label_->release();
    }
    label_ = label;
    if (!label_) {
        setContentSize(Size());
        return;
    }
    label_->retain();
    enabledColor_ = label_->getColor();
    addChild(label_);
    fitLabel();
    if (!isEnabled()) label_->setColor(disabledColor_);
}

void MenuItemLabel::fitLabel() {
    label_->setAnchorPoint(Vec2(0, 0));
    label_->setPosition(0, 0);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* l = dynamic_cast<Label*>(label_)) {
        l->setString(text);
        fitLabel();
    }
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    if (!isEnabled() || zoomed_) return;
    originalScale_ = getScaleX();
    zoomed_ = true;
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    if (!zoomed_) return;
    zoomed_ = false;
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    if (label_) {
        if (!enabled) enabledColor_ = label_->getColor();
        label_->setColor(enabled ? enabledColor_ : disabledColor_);
    }
    MenuItem::setEnabled(enabled);
}

} // namespace engine
