// Sells a tool for coins, shown with a level badge. Buy reads "My_Coins" at the tap: when the
// price exceeds them this dialog closes and the shortage dialog opens on the running scene
// above the other dialogs; otherwise the price is taken (with or without a delegate), the
// delegate hears the tool node and the dialog closes. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace RMUI {
class RMPopLayer;
}

class UI_ToolPurchaseDelegate {
public:
    virtual ~UI_ToolPurchaseDelegate() = default;
    virtual void didPurchaseTool(engine::Node* tool) = 0;
};

class UI_UnlockToolDialog : public engine::Layer {
public:
    UI_UnlockToolDialog() = default;
    ~UI_UnlockToolDialog() override = default;
    // `tool` is not owned: it is only handed back to the delegate.
    static UI_UnlockToolDialog* create(engine::Node* tool, int price, int level);
    virtual bool initWithTool(engine::Node* tool, int price, int level);
    void setToolPurchaseDelegate(UI_ToolPurchaseDelegate* delegate) { delegate_ = delegate; }

    void clickUnlock(engine::Ref* sender);
    void clickClose(engine::Ref* sender);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    engine::Node* getTool() const { return tool_; }
    int getPrice() const { return price_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    engine::Node* tool_ = nullptr;
    int price_ = 0;
    UI_ToolPurchaseDelegate* delegate_ = nullptr;
};
