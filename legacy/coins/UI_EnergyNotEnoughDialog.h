// The energy-shortage dialog: a price of 300 coins and a get button. When the coins read as it
// was built fall short, get opens the shortage dialog (with its offer) on the running scene;
// otherwise get only closes: nothing is spent or granted. Game thread only.
#pragma once

#include "engine/scene/Layer.h"
#include "ui/KVImageLabelSpriteTypes.h"

namespace RMUI {
class RMPopLayer;
}
class KVImageLabelSpriteFormated;

class UI_EnergyNotEnoughDialog : public engine::Layer {
public:
    static constexpr int kPrice = 300;

    UI_EnergyNotEnoughDialog() = default;
    ~UI_EnergyNotEnoughDialog() override = default;
    static UI_EnergyNotEnoughDialog* create();
    bool init() override;

    void clickGetCoins(engine::Ref* sender);
    void clickClose(engine::Ref* sender);
    static KVImageLabelSpriteFormated* fontCoinsNumber(KVImageLabelSpriteFileType fileType,
                                                       KVImageLabelSpriteTextAlignment alignment,
                                                       unsigned maxLength, unsigned remainder);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    int getCoins() const { return coins_; }
    int getPrice() const { return price_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    int coins_ = 0;
    int price_ = 0;
};
