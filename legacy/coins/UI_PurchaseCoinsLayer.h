// The coins screen: get asks the Java side for a rewarded video whose reward is coins (the
// video's completion in GameSharedService credits them); back tells the delegate, when there is
// one, that the coins may have changed and that the screen closed, then closes. A story-screen
// base without its buttons and without the back key. Game thread only.
#pragma once

#include "engine/base/RefVector.h"
#include "engine/scene/MenuItem.h"
#include "ui/RMBaseScene.h"

namespace RMUI {
class RMPopLayer;
}

class UI_PurchaseCoinsDelegate {
public:
    virtual ~UI_PurchaseCoinsDelegate() = default;
    virtual void didChangeCoins() = 0;
    virtual void didClosePurchaseCoins() = 0;
};

class UI_PurchaseCoinsLayer : public RMBaseScene {
public:
    UI_PurchaseCoinsLayer() = default;
    ~UI_PurchaseCoinsLayer() override = default;
    // The delegate may be null.
    static UI_PurchaseCoinsLayer* create(UI_PurchaseCoinsDelegate* delegate);
    virtual bool initWithDelegate(UI_PurchaseCoinsDelegate* delegate);

    void clickGetByVideoCallback(engine::Ref* sender);
    // The same as clickGetByVideoCallback; no button calls it.
    void clickGetByMiniGameCallback(engine::Ref* sender);
    void goBack(engine::Ref* sender);
    // Every item of the item list, in order (the screen puts none of its buttons there).
    void setAllMenuItemEnable(bool enabled);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    engine::RefVector<engine::MenuItem>& getItemList() { return items_; }
    UI_PurchaseCoinsDelegate* getDelegate() const { return delegate_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    engine::RefVector<engine::MenuItem> items_;
    UI_PurchaseCoinsDelegate* delegate_ = nullptr;
};
