// The coin-shortage dialog. With the offer its text offers coins and get opens the coins screen
// on the running scene; without it the text only says the coins fall short and get closes.
// Close always only closes. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace RMUI {
class RMPopLayer;
}

class UI_NotEnoughDialog : public engine::Layer {
public:
    UI_NotEnoughDialog() = default;
    ~UI_NotEnoughDialog() override = default;
    static UI_NotEnoughDialog* create(bool offer);
    virtual bool initWithOffer(bool offer);
    // Builds the content (the initialisation calls it once).
    bool showCoinsNotEnoughDialog();

    void clickGetCoins(engine::Ref* sender);
    void clickClose(engine::Ref* sender);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }
    bool getOffer() const { return offer_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    bool offer_ = false;
};
