// The food dialog's shell: an empty layer that shows nothing and charges nothing (its price
// stays 0). Unlock opens the shortage dialog only when the stored coins are below 0; close
// closes. Its delegate is stored and never told. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

class UI_foodPurchaseDelegate {
public:
    virtual ~UI_foodPurchaseDelegate() = default;
};

class UI_UnlockFoodDialog : public engine::Layer {
public:
    UI_UnlockFoodDialog() = default;
    ~UI_UnlockFoodDialog() override = default;
    // The price is not kept.
    static UI_UnlockFoodDialog* create(int price);
    virtual bool initWithPrice(int price);
    void setFoodPurchaseDelegate(UI_foodPurchaseDelegate* delegate) { delegate_ = delegate; }

    void clickUnlock(engine::Ref* sender);
    void clickClose(engine::Ref* sender);

    int getPrice() const { return price_; }

private:
    int price_ = 0;
    UI_foodPurchaseDelegate* delegate_ = nullptr;
};
