// The shortage dialog's ways out and the coins screen: what each button opens or asks for, the
// coins screen's delegate, the dialogs' pictures and price labels, and taps outside a board.
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "legacy/coins/DialogFrame.h"
#include "legacy/coins/UI_EnergyNotEnoughDialog.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "legacy/coins/UI_PurchaseCoinsLayer.h"
#include "legacy/coins/UI_PurchasePotionDialog.h"
#include "services/GameSharedService.h"
#include "tests/legacy/coins/CoinDialogTestKit.h"
#include "ui/KVImageLabelSpriteFormated.h"
#include "ui/RMPopLayer.h"

namespace {

// Taps the shortage dialog and the coins screen by their pictures and reads the outcome from the
// scene, the sounds, the ad calls and this delegate. The flag given to the shortage dialog decides
// whether its get button leads on to the coins screen, and that screen reports to its owner on
// closing, not on a request for a video. CoinsOwner puts both callbacks in one list so that their
// order can be compared as well as their number. The remaining cases check the frame and the price
// labels that the dialogs draw.
struct CoinsOwner : UI_PurchaseCoinsDelegate {
    void didChangeCoins() override { calls.push_back("change"); }
    void didClosePurchaseCoins() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

using ShortageRoadTest = coindialogtest::CoinDialogTest;

TEST_F(ShortageRoadTest, WithTheOfferGetOpensTheCoinsScreenWithoutADelegate) {
    auto* shortage = UI_NotEnoughDialog::create(true);
    ASSERT_NE(shortage, nullptr);
    scene->addChild(shortage, 110);
    h.step();
    EXPECT_NE(h.findSpriteByFile("ui_wz_1.png"), nullptr);
    tapButton("ui_tcba_5.png");
    EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());
    const auto screens = onScene<UI_PurchaseCoinsLayer>();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0].second, 110);
    UI_PurchaseCoinsLayer* coins = screens[0].first;
    // The screen opened from the shortage has no owner, so the close tap below also covers closing
    // with a null delegate.
    EXPECT_EQ(coins->getDelegate(), nullptr);
    EXPECT_FALSE(coins->isKeypadEnabled()) << "the back key stays off on the coins screen";

    engine::RefGuard keep(coins);
    tapButton("ui_gban_1.png");
    EXPECT_EQ(coins->getParent(), nullptr);
    // One sound for the get tap and one for the close tap.
    EXPECT_EQ(effectCount("sub_button.mp3"), 2u);
}

TEST_F(ShortageRoadTest, WithoutTheOfferGetOnlyCloses) {
    auto* shortage = UI_NotEnoughDialog::create(false);
    ASSERT_NE(shortage, nullptr);
    scene->addChild(shortage, 110);
    h.step();
    EXPECT_NE(h.findSpriteByFile("ui_wz_2.png"), nullptr);
    // The two pictures exclude each other: ui_wz_1.png goes with the offer, ui_wz_2.png without
    // it.
    EXPECT_EQ(h.findSpriteByFile("ui_wz_1.png"), nullptr);
    tapButton("ui_tcba_5.png");
    EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());
    EXPECT_TRUE(onScene<UI_PurchaseCoinsLayer>().empty());
}

TEST_F(ShortageRoadTest, CloseOnlyCloses) {
    for (bool offer : {true, false}) {
        scene->addChild(UI_NotEnoughDialog::create(offer), 110);
        tapButton("ui_gban_1.png");
        EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());
        // Checked for both flags, since with the offer a mistaken route through the get button's
        // action would open this screen.
        EXPECT_TRUE(onScene<UI_PurchaseCoinsLayer>().empty());
    }
}

TEST_F(ShortageRoadTest, CoinsScreenAsksForAVideoEachTapAndStaysOpen) {
    CoinsOwner owner;
    auto* coins = UI_PurchaseCoinsLayer::create(&owner);
    ASSERT_NE(coins, nullptr);
    scene->addChild(coins, 110);
    // Set to 0 first, so the 2 read after the tap must have been written by it.
    GameSharedService::getGameInstance()->setVideoRewardPurpose(0);
    tapButton("ui_get_1.png");
    EXPECT_EQ(GameSharedService::getGameInstance()->getVideoRewardPurpose(), 2);
    // Without this second reset the check after the next tap would pass on the value left by the
    // first.
    GameSharedService::getGameInstance()->setVideoRewardPurpose(0);
    tapButton("ui_get_1.png");
    EXPECT_EQ(GameSharedService::getGameInstance()->getVideoRewardPurpose(), 2);
    EXPECT_EQ(javaCalls("showUnityAds"), 2u);
    EXPECT_EQ(coins->getParent(), scene);
    // Asking for a video must not count as a change of coins; the owner hears nothing until the
    // screen closes.
    EXPECT_TRUE(owner.calls.empty());

    coins->setAllMenuItemEnable(false);  // its list is empty: the buttons still work
    EXPECT_EQ(coins->getItemList().size(), 0u);
    engine::RefGuard keep(coins);
    tapButton("ui_gban_1.png");
    // The order matters: the owner is told of the change before it is told of the closing.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"change", "close"}));
    EXPECT_EQ(coins->getParent(), nullptr);
}

TEST_F(ShortageRoadTest, ATapOutsideABoardClosesNothingAndReachesNothingBelow) {
    uitest::TouchRecorder* below = uitest::TouchRecorder::create();
    // Lies at z 1, under the dialogs at 110, and counts the touches that get through to it.
    scene->addChild(below, 1);
    using Make = engine::Node* (*)();
    // Holds factories instead of finished dialogs: an object made up front would not last through
    // the frames stepped for the ones before it.
    const Make makers[] = {
        [] { return static_cast<engine::Node*>(UI_NotEnoughDialog::create(true)); },
        [] { return static_cast<engine::Node*>(UI_PurchaseCoinsLayer::create(nullptr)); },
        [] { return static_cast<engine::Node*>(UI_EnergyNotEnoughDialog::create()); },
        [] { return static_cast<engine::Node*>(UI_PurchasePotionDialog::create(5, false)); },
    };
    for (Make make : makers) {
        engine::Node* dialog = make();
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog, 110);
        // Lets the board finish growing, so the taps are judged against its full size.
        h.step(15);
        h.tap({10, 10});
        h.tap({630, 950});
        EXPECT_EQ(dialog->getParent(), scene);
        // The taps must not have closed it, so it is taken off by hand before the next dialog is
        // added.
        dialog->removeFromParent();
    }
    // Covers all four dialogs at once, two taps each.
    EXPECT_EQ(below->began, 0);
}

TEST_F(ShortageRoadTest, FrameDimsPopsTheBoardInAndPlacesIt) {
    auto* dialog = UI_EnergyNotEnoughDialog::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    engine::Sprite* board = h.findSpriteByFile("pgu_ui_tckt.png");
    ASSERT_NE(board, nullptr);
    // Read before any step, while the board is still at its starting size; after 13 steps it must
    // have reached 1.
    EXPECT_FLOAT_EQ(board->getScale(), 0.3f);
    EXPECT_EQ(board->getPosition(), engine::Vec2(320, 432));
    // With this flag false, a tap outside the board does not dismiss the dialog.
    EXPECT_FALSE(dialog->getModalLayer()->getIsSelfDismiss());
    h.step(13);
    EXPECT_FLOAT_EQ(board->getScale(), 1.0f);
    h.step(10);
    // Relies on the dimming layer being the modal layer's first child; its opacity is read 23
    // steps after the dialog was added.
    auto* backdrop = dynamic_cast<engine::LayerColor*>(dialog->getModalLayer()->getChildren().at(0));
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getOpacity(), 150);
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(0, 0));
}

TEST_F(ShortageRoadTest, PriceLabelsDrawOneDigitPictureEachFromTheCoinsRightEdge) {
    struct Case {
        engine::Node* dialog;
        std::vector<std::string> digits;
    };
    // Picture numbers run one above the digit they show: the energy price of 300 gives 4, 1, 1 and
    // the potion price of 120 gives 2, 3, 1.
    for (int i = 0; i < 2; ++i) {
        // Made inside the loop: a factory's object lives until the frame ends.
        const Case c = i == 0 ? Case{UI_EnergyNotEnoughDialog::create(),
                                     {"pgu_ui_szl_4.png", "pgu_ui_szl_1.png", "pgu_ui_szl_1.png"}}
                              : Case{UI_PurchasePotionDialog::create(120, true),
                                     {"pgu_ui_szl_2.png", "pgu_ui_szl_3.png", "pgu_ui_szl_1.png"}};
        ASSERT_NE(c.dialog, nullptr);
        scene->addChild(c.dialog);
        h.step();
        auto* label = h.findFirst<KVImageLabelSpriteFormated>(c.dialog);
        ASSERT_NE(label, nullptr);
        std::vector<std::string> drawn;
        // Far below any real position, so the first glyph passes the comparison.
        float lastX = -1e9f;
        for (engine::Sprite* glyph : label->getGlyphs()) {
            drawn.push_back(glyph->getFileName());
            EXPECT_GT(glyph->getPosition().x, lastX) << "left to right";
            lastX = glyph->getPosition().x;
        }
        EXPECT_EQ(drawn, c.digits);
        engine::Sprite* coin = h.findSpriteByFile("pgu_ui_gold.png", c.dialog);
        ASSERT_NE(coin, nullptr);
        // The coin's position plus half its width is its right edge, where the label has to start.
        EXPECT_FLOAT_EQ(label->getPosition().x, coin->getPosition().x + coin->getContentSize().width / 2);
        EXPECT_FLOAT_EQ(label->getPosition().y, coin->getPosition().y);
        c.dialog->removeFromParent();
    }
}

} // namespace
