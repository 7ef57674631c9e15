// The two level-up overlays: the banner's level, its life and its delegate; the dimmed
// overlay's interstitial, its delegate, and the newly unlocked items as a table of levels and
// stored flags.
#include <string>
#include <vector>

#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "legacy/levelup/UI_LevelUpDialog.h"
#include "legacy/levelup/UI_SimpleLevelUpDialog.h"
#include "tests/ui/WidgetTestKit.h"
#include "ui/KVImageLabelSpriteFormated.h"
#include "ui/RMPopLayer.h"

namespace {

// Records the closing calls of both dialogs, so one type serves the banner test and the overlay
// test. Each callback reads the watched node's parent at the moment of the call, which is how the
// tests tell whether the delegate is told before or after the node leaves the scene. A null parent
// only means "already left" if `watched` was set first; with no watched node it is null as well.
struct Closer : KVSimpleLevelUpDialogDelegate, KVLevelUpDialogDelegate {
    void didCloseSimpleLevelUpDialog() override {
        ++told;
        parentWhenTold = watched ? watched->getParent() : nullptr;
    }
    void didCloseLevelUpDialog() override {
        ++told;
        parentWhenTold = watched ? watched->getParent() : nullptr;
    }
    engine::Node* watched = nullptr;
    engine::Node* parentWhenTold = nullptr;
    int told = 0;
};

using LevelUpTest = uitest::WidgetTest;

TEST_F(LevelUpTest, BannerShowsTheLevelLivesItsTimeAndTellsOnceAfterLeaving) {
    struct Case {
        int level;  // 0: "CURRENT_LEVEL" absent
        std::vector<std::string> digits;
    };
    const Case cases[] = {{0, {"ui_sz_1.png"}}, {12, {"ui_sz_1.png", "ui_sz_2.png"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The row without a stored level has to come first: nothing in the loop deletes the key,
        // so after the row with 12 it would still be there. With the key absent the banner shows
        // level 1.
        if (c.level) engine::UserDefault::getInstance()->setIntegerForKey("CURRENT_LEVEL", c.level);
        auto* banner = UI_SimpleLevelUpDialog::create();
        ASSERT_NE(banner, nullptr);
        Closer closer;
        closer.watched = banner;
        banner->setLevelUpDialogDelegate(&closer);
        // The extra reference keeps the banner usable after it has left the scene, when its parent
        // is still asked for.
        engine::RefGuard keep(banner);
        scene->addChild(banner, 50);
        h.step();
        auto* label = h.findFirst<KVImageLabelSpriteFormated>(banner);
        ASSERT_NE(label, nullptr);
        std::vector<std::string> drawn;
        for (engine::Sprite* glyph : label->getGlyphs()) drawn.push_back(glyph->getFileName());
        EXPECT_EQ(drawn, c.digits);
        EXPECT_FALSE(banner->getModalLayer()->getIsSelfDismiss());

        // The two waits bracket the banner's life of 2.3 s: at 2.2 s it is still attached, and 0.2
        // s later it has gone. The further second at the end would expose a second call to the
        // delegate.
        h.stepSeconds(2.2f);
        EXPECT_EQ(banner->getParent(), scene) << "still up at 2.2 s";
        h.stepSeconds(0.2f);
        EXPECT_EQ(banner->getParent(), nullptr) << "gone after 2.3 s";
        EXPECT_EQ(closer.told, 1);
        EXPECT_EQ(closer.parentWhenTold, nullptr) << "told after leaving";
        h.stepSeconds(1);
        EXPECT_EQ(closer.told, 1);
    }
}

TEST_F(LevelUpTest, OverlayAsksForAnInterstitialAfter0_3sUnlessRemovedFirst) {
    auto* overlay = UI_LevelUpDialog::create();
    ASSERT_NE(overlay, nullptr);
    scene->addChild(overlay, 50);
    // At 0.25 s the 0.3 s delay has not run out; 0.1 s more passes it. The extra second shows that
    // the request is made once and does not repeat.
    h.stepSeconds(0.25f);
    EXPECT_EQ(javaCalls("showADInterstritial"), 0u);
    h.stepSeconds(0.1f);
    EXPECT_EQ(javaCalls("showADInterstritial"), 1u);
    h.stepSeconds(1);
    EXPECT_EQ(javaCalls("showADInterstritial"), 1u);
    EXPECT_EQ(overlay->getParent(), scene) << "it stays until removeAlert";

    Closer closer;
    closer.watched = overlay;
    overlay->setLevelUpDialogDelegate(&closer);
    engine::RefGuard keep(overlay);
    // Removal takes effect within the call, so no frame is stepped before the checks. The order is
    // the reverse of the banner's: the delegate is told while the overlay is still in the scene.
    overlay->removeAlert(nullptr);
    EXPECT_EQ(closer.told, 1);
    EXPECT_EQ(closer.parentWhenTold, scene) << "told before leaving";
    EXPECT_EQ(overlay->getParent(), nullptr);

    // The first overlay's request is still in the log, so it is cleared to let the final zero
    // count only the second overlay.
    testkit::JavaCallLog::clearCalls();
    auto* early = UI_LevelUpDialog::create();
    scene->addChild(early, 50);
    h.step();
    early->removeAlert(nullptr);
    // The wait runs well past 0.3 s, so a request left scheduled by the removed overlay would show
    // up here.
    h.stepSeconds(1);
    EXPECT_EQ(javaCalls("showADInterstritial"), 0u);
}

// Each row fixes the level and the flags already stored, then checks the pictures reported and the
// flags stored afterwards. Only levels 2 and 28 unlock something here; their neighbours 1, 3 and
// 29 show that the level must match exactly.
TEST_F(LevelUpTest, NewlyUnlockedItemsAreReportedOncePerStoredFlag) {
    struct Case {
        int level;
        std::vector<std::string> alreadySet;
        std::vector<std::string> first;  // the first call's list; a second call gives none
        std::vector<std::string> storedTrue;
    };
    const Case cases[] = {
        {2, {}, {"zg_xzl_powder_1.png", "zg_xzl_balloon.png"}, {"unlock_feng", "unlock_daqi"}},
        {2, {"unlock_feng"}, {"zg_xzl_balloon.png"}, {"unlock_feng", "unlock_daqi"}},
        {28, {}, {"zg_xzl_eyebrow.png"}, {"unlock_meibi"}},
        {1, {}, {}, {}},
        {3, {}, {}, {}},
        {29, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // Flags outlive a row in the shared store, so every key in the table is deleted before the
        // row's own flags are set. Otherwise "unlock_feng" from the first row would turn up in the
        // result for level 28.
        for (const auto& row : UI_LevelUpDialog::unlockTable()) store->deleteValueForKey(row.flagKey);
        for (const std::string& key : c.alreadySet) store->setBoolForKey(key.c_str(), true);
        store->setIntegerForKey("CURRENT_LEVEL", c.level);
        auto* overlay = UI_LevelUpDialog::create();
        ASSERT_NE(overlay, nullptr);
        // Reading the list uses it up: the first call gives the new items and the second gives
        // none, so the order of these two checks matters.
        EXPECT_EQ(overlay->getLockToolsVt(), c.first);
        EXPECT_TRUE(overlay->getLockToolsVt().empty());
        // After the reload, the flags must come from what was saved and not just from values held
        // in memory.
        store->reload();
        std::vector<std::string> stored;
        // Keys are collected in table order, so the expected lists must follow that order too.
        // With "unlock_feng" already set at level 2, only the balloon is reported, yet both flags
        // are found here.
        for (const auto& row : UI_LevelUpDialog::unlockTable())
            if (store->getBoolForKey(row.flagKey, false)) stored.emplace_back(row.flagKey);
        EXPECT_EQ(stored, c.storedTrue);
        h.step();
    }
}

// Digit d uses picture d + 1, so "90" draws pictures 10 and 1. The banner's digits have no such
// shift: its 1 draws "ui_sz_1.png".
TEST_F(LevelUpTest, LevelDigitsDrawFromTheImageNumberedOneHigher) {
    auto* label = UI_LevelUpDialog::font_gk_number(KVImageLabelSpriteFileTypeImage,
                                                   KVImageLabelSpriteTextAlignmentLeft, 0, 0);
    ASSERT_NE(label, nullptr);
    label->setText("90");
    std::vector<std::string> drawn;
    for (engine::Sprite* glyph : label->getGlyphs()) drawn.push_back(glyph->getFileName());
    EXPECT_EQ(drawn, (std::vector<std::string>{"ui_xsts_gk_10.png", "ui_xsts_gk_1.png"}));
    h.step();
}

} // namespace
