// A menu item drawn with pictures: a normal one, an optional selected one shown while pressed,
// and an optional disabled one (without it a disabled item shows its normal picture). The
// pictures are children at the item's origin; the item's size is the normal picture's.
#pragma once

#include "engine/scene/MenuItem.h"

namespace engine {

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Callback callback = {});
    MenuItemSprite() = default;
    // Fails without a normal picture.
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    // Swapping a picture at run time replaces the child.
    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    // Shows the one picture the state asks for.
    virtual void updateImagesVisibility();

private:
    void swapImage(Node*& slot, Node* image, int z);

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

} // namespace engine
