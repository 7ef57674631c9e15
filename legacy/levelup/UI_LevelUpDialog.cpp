/*
 * Builds a dimmed modal layer that its opener fills, and works out which items to announce for the
 * current level. The announcing is separate from the building: init shows no items, and the opener
 * has to ask getLockToolsVt for the images. What has been announced is remembered in UserDefault,
 * not in the object, so a new overlay does not repeat it. Closing goes through removeAlert, which
 * tells the delegate while the overlay is still alive.
 */
#include "legacy/levelup/UI_LevelUpDialog.h"

#include "engine/base/Ref.h"
#include "engine/platform/UserDefault.h"
#include "legacy/coins/DialogFrame.h"
#include "services/GameDataService.h"
#include "services/PXAD.h"
#include "ui/KVImageLabelSpriteFormated.h"
#include "ui/RMPopLayer.h"

using namespace engine;

const std::vector<UI_LevelUpDialog::Unlock>& UI_LevelUpDialog::unlockTable() {
    static const std::vector<Unlock> table = {
        {2, "unlock_feng", "zg_xzl_powder_1.png"},
        {2, "unlock_daqi", "zg_xzl_balloon.png"},
        {4, "unlock_qiche", "zg_xzl_car.png"},
        {5, "unlock_wawa", "zg_xzl_doll.png"},
        {8, "unlock_yingyuehe", "zg_xzl_musicbox.png"},
        {10, "unlock_daxiong", "zg_xzl_bear.png"},
        {14, "unlock_jita", "zg_xzl_guitar.png"},
        {16, "unlock_mofang", "zg_xzl_cube.png"},
        {20, "unlock_yanyao", "zg_xzl_drops.png"},
        {21, "unlock_suishengting", "zg_xzl_walkman.png"},
        {24, "unlock_fengpuu", "zg_xzl_puff_1.png"},
        {25, "unlock_diannao", "zg_xzl_computer.png"},
        {27, "unlock_kouhong", "zg_xzl_lipstick.png"},
        {28, "unlock_meibi", "zg_xzl_eyebrow.png"},
    };
    return table;
}

UI_LevelUpDialog* UI_LevelUpDialog::create() { return createWithInit<UI_LevelUpDialog>(); }

bool UI_LevelUpDialog::init() {
    if (!Layer::init()) return false;
    coindialog::Frame frame;
    if (!coindialog::buildModal(frame, coindialog::windowBackdrop(), 0.2f)) return false;
    modal_ = frame.modal;
    addChild(modal_);
    scheduleOnce([this](float dt) { loadCB(dt); }, 0.3f, "loadCB");
    return true;
}

void UI_LevelUpDialog::loadCB(float) { PXAD::showInterstritial(); }

// Call it once per overlay and keep the result, because asking uses the answer up. At level 2 with
// no flags stored, the first call returns the powder and balloon images and the second returns an
// empty list.
std::vector<std::string> UI_LevelUpDialog::getLockToolsVt() {
    const int level = GameDataService::getGameInstance()->getCurrentLevel();
    UserDefault* store = UserDefault::getInstance();
    std::vector<std::string> fresh;
    for (const Unlock& row : unlockTable()) {
        // Only an exact match counts: at level 5 the level 4 row is not made up for if it was
        // never asked about at level 4.
        if (row.level != level) continue;
        if (!store->getBoolForKey(row.flagKey, false)) fresh.emplace_back(row.image);
        // The old flag has to be read before this line, or the item would never be reported.
        store->setBoolForKey(row.flagKey, true);
        store->flush();
    }
    return fresh;
}

void UI_LevelUpDialog::removeAlert(Ref*) {
    if (delegate_) {
        // Without the guard, a delegate that removes the overlay could free it before the removal
        // below uses it.
        RefGuard keep(this);  // the delegate may take the overlay down while it is told
        delegate_->didCloseLevelUpDialog();
    }
    removeFromParentAndCleanup(true);
}

KVImageLabelSpriteFormated* UI_LevelUpDialog::font_gk_number(KVImageLabelSpriteFileType fileType,
                                                             KVImageLabelSpriteTextAlignment alignment,
                                                             unsigned maxLength, unsigned remainder) {
    KVImageLabelSpriteFormated* label = KVImageLabelSpriteFormated::create(fileType, alignment, maxLength, remainder);
    if (!label) return nullptr;
    // The picture numbers start at 1: digit 0 uses ui_xsts_gk_1.png and digit 9 uses
    // ui_xsts_gk_10.png.
    for (int d = 0; d <= 9; ++d)
        label->mapTextWithImageName(std::to_string(d).c_str(), ("ui_xsts_gk_" + std::to_string(d + 1) + ".png").c_str());
    return label;
}
