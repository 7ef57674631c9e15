// A button inside a Menu: enabled and selected states and a callback that gets the item.
// The menu calls selected() when a finger lands on the item, unselected() when it leaves,
// and activate() when it lifts over it.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    MenuItem() = default;
    virtual bool initWithCallback(Callback callback);

    // Runs the callback when enabled, holding a reference to the item for the call.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // The item's content rectangle in its parent's space.
    Rect rect() const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

} // namespace engine
