// Sells a potion of one of two kinds for coins. Buy: when the price exceeds the coins the
// shortage dialog opens on the running scene and this one closes; otherwise, with a delegate,
// the price is taken from "My_Coins", the delegate hears the kind and the dialog closes;
// without one it only closes. The coins are read at the tap, so coins earned or spent while
// the dialog is open count. Game thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/KVImageLabelSpriteTypes.h"

namespace RMUI {
class RMPopLayer;
}
class KVImageLabelSpriteFormated;

class UI_PurchasePotionDelegate {
public:
    virtual ~UI_PurchasePotionDelegate() = default;
    virtual void didPurchasePotion(bool kind) = 0;
};

class UI_PurchasePotionDialog : public engine::Layer {
public:
    UI_PurchasePotionDialog() = default;
    ~UI_PurchasePotionDialog() override = default;
    static UI_PurchasePotionDialog* create(int price, bool kind);
    virtual bool initWithPrice(int price, bool kind);
    virtual UI_PurchasePotionDelegate* getPurchasePotionDelegate() const { return delegate_; }
    virtual void setPurchasePotionDelegate(UI_PurchasePotionDelegate* delegate) { delegate_ = delegate; }

    void clickGetCoins(engine::Ref* sender);
    void clickClose(engine::Ref* sender);
    static KVImageLabelSpriteFormated* fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                                       KVImageLabelSpriteTextAlignment alignment,
                                                       unsigned maxLength, unsigned remainder);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    int getPrice() const { return price_; }
    bool getKind() const { return kind_; }

private:
    UI_PurchasePotionDelegate* delegate_ = nullptr;
    RMUI::RMPopLayer* modal_ = nullptr;
    int coins_ = 0;  // the last coins read: at building, then at each tap
    int price_ = 0;
    bool kind_ = false;
};
