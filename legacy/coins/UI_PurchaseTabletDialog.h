// Sells a tablet for coins. Buy: when the price exceeds the coins this dialog closes and the
// shortage dialog opens on the running scene; otherwise, with a delegate, the price is taken
// from "My_Coins", the delegate is told and the dialog closes; without one it only closes. The
// coins are read at the tap. Game thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/KVImageLabelSpriteTypes.h"

namespace RMUI {
class RMPopLayer;
}
class KVImageLabelSpriteFormated;

class UI_PurchaseTabletDelegate {
public:
    virtual ~UI_PurchaseTabletDelegate() = default;
    virtual void didPurchaseTablet() = 0;
};

class UI_PurchaseTabletDialog : public engine::Layer {
public:
    UI_PurchaseTabletDialog() = default;
    ~UI_PurchaseTabletDialog() override = default;
    static UI_PurchaseTabletDialog* create(int price);
    virtual bool initWithPrice(int price);
    virtual UI_PurchaseTabletDelegate* getPurchaseTabletDelegate() const { return delegate_; }
    virtual void setPurchaseTabletDelegate(UI_PurchaseTabletDelegate* delegate) { delegate_ = delegate; }

    void clickGetCoins(engine::Ref* sender);
    void clickClose(engine::Ref* sender);
    static KVImageLabelSpriteFormated* fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                                       KVImageLabelSpriteTextAlignment alignment,
                                                       unsigned maxLength, unsigned remainder);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    int getPrice() const { return price_; }

private:
    UI_PurchaseTabletDelegate* delegate_ = nullptr;
    RMUI::RMPopLayer* modal_ = nullptr;
    int coins_ = 0;  // the last coins read: at building, then at each tap
    int price_ = 0;
};
