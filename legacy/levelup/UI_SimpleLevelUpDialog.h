// The level-up banner: the new level ("CURRENT_LEVEL") on a plate with a turning shine slides in
// from below over a dimmed screen, stays 1.5 s, slides out upwards and removes itself (2.3 s in
// all); the delegate hears of it after the removal. Game thread only.
#pragma once

#include "engine/scene/Layer.h"

namespace RMUI {
class RMPopLayer;
}

class KVSimpleLevelUpDialogDelegate {
public:
    virtual ~KVSimpleLevelUpDialogDelegate() = default;
    virtual void didCloseSimpleLevelUpDialog() = 0;
};

class UI_SimpleLevelUpDialog : public engine::Layer {
public:
    UI_SimpleLevelUpDialog() = default;
    ~UI_SimpleLevelUpDialog() override = default;
    static UI_SimpleLevelUpDialog* create();
    bool init() override;

    // Leaves the parent with cleanup, then tells the delegate (the banner's own end calls it).
    void removeAlert();
    void setLevelUpDialogDelegate(KVSimpleLevelUpDialogDelegate* delegate) { delegate_ = delegate; }

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    KVSimpleLevelUpDialogDelegate* delegate_ = nullptr;
};
