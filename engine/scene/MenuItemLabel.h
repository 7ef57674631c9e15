// A text menu item: a label (any node, usually a Label) that fires its callback when tapped.
// The item takes the label's size; pressed, it shows 1.2 times larger; disabled, the label is
// drawn in the disabled colour (grey by default) and its own colour comes back when enabled.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = {});
    bool initWithLabel(Node* label, Callback callback);
    ~MenuItemLabel() override;

    Node* getLabel() const { return label_; }
    void setLabel(Node* label);
    // Sets the text when the label is a Label; the item follows its size.
    void setString(const std::string& text);

    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void fitLabel();

    Node* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color3B enabledColor_;
    float originalScale_ = 1;
    bool zoomed_ = false;
};

} // namespace engine
