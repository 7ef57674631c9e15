// The level-up overlay: dims the screen, asks for an interstitial 0.3 s after it is built (not
// when it has been removed before), and answers which items the current level unlocks for the
// first time (each item once for the life of the stored data: its "unlock_" flag is stored true
// as it is reported). It shows nothing else; its opener presents the list and closes it.
// Game thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "ui/KVImageLabelSpriteTypes.h"

namespace RMUI {
class RMPopLayer;
}
class KVImageLabelSpriteFormated;

class KVLevelUpDialogDelegate {
public:
    virtual ~KVLevelUpDialogDelegate() = default;
    virtual void didCloseLevelUpDialog() = 0;
};

class UI_LevelUpDialog : public engine::Layer {
public:
    struct Unlock {
        int level;
        const char* flagKey;
        const char* image;
    };
    // The unlock table, in the order items are reported.
    static const std::vector<Unlock>& unlockTable();

    UI_LevelUpDialog() = default;
    ~UI_LevelUpDialog() override = default;
    static UI_LevelUpDialog* create();
    bool init() override;

    void loadCB(float dt);
    std::vector<std::string> getLockToolsVt();
    // Tells the delegate, then leaves the parent with cleanup.
    void removeAlert(engine::Ref* sender);
    void setLevelUpDialogDelegate(KVLevelUpDialogDelegate* delegate) { delegate_ = delegate; }
    // A digit label whose digit d is "ui_xsts_gk_<d + 1>.png"; null on failure.
    static KVImageLabelSpriteFormated* font_gk_number(KVImageLabelSpriteFileType fileType,
                                                      KVImageLabelSpriteTextAlignment alignment, unsigned maxLength,
                                                      unsigned remainder);

    RMUI::RMPopLayer* getModalLayer() const { return modal_; }

private:
    RMUI::RMPopLayer* modal_ = nullptr;
    KVLevelUpDialogDelegate* delegate_ = nullptr;
};
