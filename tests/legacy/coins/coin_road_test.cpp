// The coin road: every spending dialog's buy button against the coins stored and the price,
// as one table (which dialog opens and where, the coins after paying as stored on disk, the
// delegate told once, the change announced), then what happens when coins change while a
// dialog is open.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "legacy/coins/UI_EnergyNotEnoughDialog.h"
#include "legacy/coins/UI_NotEnoughDialog.h"
#include "legacy/coins/UI_PurchasePotionDialog.h"
#include "legacy/coins/UI_PurchaseTabletDialog.h"
#include "legacy/coins/UI_UnlockFoodDialog.h"
#include "legacy/coins/UI_UnlockToolDialog.h"
#include "tests/legacy/coins/CoinDialogTestKit.h"

namespace {

// Drives the spending dialogs and checks what the tap leaves behind: the dialog off the scene, the
// coins in the store file, the reports to a Buyer and the shortage dialog with its z-order. The
// usual path is to set the coins, build a dialog through open(), tap the picture it hands back and
// read the results. The scene, the store and the recorded sounds outlast a single round, so the
// looping cases clear away a shortage dialog before they go on. The food dialog has no button to
// tap and is driven by calling its handler directly.
enum class Kind { Potion, Tablet, Tool, Food, Energy };

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Potion: return "potion";
    case Kind::Tablet: return "tablet";
    case Kind::Tool: return "tool";
    case Kind::Food: return "food";
    case Kind::Energy: return "energy";
    }
    return "?";
}

// Counts every report of every spending delegate.
struct Buyer : UI_PurchasePotionDelegate, UI_PurchaseTabletDelegate, UI_ToolPurchaseDelegate {
    void didPurchasePotion(bool kind) {
        ++told;
        lastKind = kind;
    }
    void didPurchaseTablet() { ++told; }
    void didPurchaseTool(engine::Node* node) {
        ++told;
        tool = node;
    }
    int told = 0;
    // Starts false while open() builds the potion dialog with true, so a true here can only have
    // come through a report.
    bool lastKind = false;
    engine::Node* tool = nullptr;
};

class CoinRoadTest : public coindialogtest::CoinDialogTest {
protected:
    // Builds a dialog of `kind` on the scene; the buy button's picture comes back in `buy`.
    engine::Node* open(Kind kind, int price, Buyer* buyer, const char*& buy) {
        engine::Node* dialog = nullptr;
        // The potion, tablet and energy dialogs share this picture; the tool and food cases
        // replace it.
        buy = "pgu_ui_get_1.png";
        switch (kind) {
        case Kind::Potion: {
            auto* d = UI_PurchasePotionDialog::create(price, true);
            // A null buyer leaves the dialog without a delegate, which is how the table's rows
            // with delegate false are run.
            if (d && buyer) d->setPurchasePotionDelegate(buyer);
            dialog = d;
            break;
        }
        case Kind::Tablet: {
            auto* d = UI_PurchaseTabletDialog::create(price);
            if (d && buyer) d->setPurchaseTabletDelegate(buyer);
            dialog = d;
            break;
        }
        case Kind::Tool: {
            auto* d = UI_UnlockToolDialog::create(toolNode, price, 7);
            if (d && buyer) d->setToolPurchaseDelegate(buyer);
            dialog = d;
            buy = "ui_gmdj_1.png";
            break;
        }
        // The picture is null because this dialog has no children, so `buy` must not be passed to
        // tapButton() for it.
        case Kind::Food: dialog = UI_UnlockFoodDialog::create(price); buy = nullptr; break;
        // Takes neither price nor buyer: the 300 in the table's energy rows only records the limit
        // the dialog applies itself.
        case Kind::Energy: dialog = UI_EnergyNotEnoughDialog::create(); break;
        }
        if (dialog) scene->addChild(dialog, 5);
        return dialog;
    }
    engine::Node* toolNode = engine::Node::create();
};

TEST_F(CoinRoadTest, BuyAgainstCoinsAndPriceAsOneTable) {
    struct Road {
        Kind kind;
        int coins, price;
        bool delegate;
        int shortageZ;   // 0: no shortage dialog
        int coinsAfter;  // "My_Coins" read back from the store file
        int told;        // reports to the delegate
    };
    // Pairs of rows sit on either side of the limit: 120 coins against 120 pay and leave 0, while
    // 119 open the shortage and stay 119. The tool's shortage opens at z 140, the others at 110.
    // With INT_MIN coins and a price of INT_MAX, a wrapping 32-bit subtraction would give 1 and
    // look like enough, so that row must still end in a shortage.
    const Road roads[] = {
        {Kind::Potion, 120, 120, true, 0, 0, 1},
        {Kind::Potion, 119, 120, true, 110, 119, 0},
        {Kind::Potion, 500, 120, false, 0, 500, 0},  // no delegate: nothing spent
        {Kind::Potion, 0, 0, true, 0, 0, 1},         // a price of 0 always passes
        {Kind::Tablet, 200, 150, true, 0, 50, 1},
        {Kind::Tablet, 149, 150, true, 110, 149, 0},
        {Kind::Tablet, 500, 150, false, 0, 500, 0},
        {Kind::Tool, 100, 30, true, 0, 70, 1},
        {Kind::Tool, 100, 30, false, 0, 70, 0},      // spent even without a delegate
        {Kind::Tool, 29, 30, true, 140, 29, 0},
        {Kind::Tool, INT_MAX, -10, true, 0, INT_MAX, 1},  // stops at the edge, no wrap
        {Kind::Tool, INT_MIN, INT_MAX, true, 140, INT_MIN, 0},
        {Kind::Energy, 299, 300, false, 110, 299, 0},
        {Kind::Energy, 300, 300, false, 0, 300, 0},  // enough: only closes
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(kindName(road.kind)) + " coins " + std::to_string(road.coins) + " price " +
                     std::to_string(road.price));
        setCoins(road.coins);
        // Emptied for each row, so that the count below covers this row's tap alone.
        h.clearNotifications();
        Buyer buyer;
        const char* buy = nullptr;
        engine::Node* dialog = open(road.kind, road.price, road.delegate ? &buyer : nullptr, buy);
        ASSERT_NE(dialog, nullptr);
        // The tap takes the dialog off the scene; without this extra reference the getParent()
        // check below could read a freed object.
        engine::RefGuard keep(dialog);
        tapButton(buy);

        EXPECT_EQ(dialog->getParent(), nullptr) << "the dialog closes";
        const auto shortages = onScene<UI_NotEnoughDialog>();
        if (road.shortageZ) {
            ASSERT_EQ(shortages.size(), 1u);
            EXPECT_EQ(shortages[0].second, road.shortageZ);
            EXPECT_TRUE(shortages[0].first->getOffer());
        } else {
            EXPECT_TRUE(shortages.empty());
        }
        EXPECT_EQ(storedCoins(), road.coinsAfter);
        // Ties the announcement to a change in the coins, not to a purchase: the potion at price 0
        // and the tool at INT_MAX coins each report once to the delegate, yet expect 0
        // notifications because the amount stays the same.
        EXPECT_EQ(coinNotifications(), road.coins != road.coinsAfter ? 1u : 0u);
        EXPECT_EQ(buyer.told, road.told);
        if (road.told && road.kind == Kind::Tool) {
            EXPECT_EQ(buyer.tool, toolNode);
        }
        if (road.told && road.kind == Kind::Potion) {
            EXPECT_TRUE(buyer.lastKind);
        }
        // One tap, one sound: closing the dialog or opening the shortage must not add a second.
        EXPECT_EQ(effectCount("sub_button.mp3"), 1u);

        // Left on the shared scene, this shortage would be found by the next row's onScene() and
        // fail it.
        for (auto& [shortage, z] : shortages) shortage->removeFromParent();
        // The sound count above expects exactly 1, so earlier rows' calls must be gone.
        engine::AudioEngine::getInstance()->clearCalls();
    }
}

TEST_F(CoinRoadTest, PotionAndTabletReadTheCoinsAtTheTap) {
    for (Kind kind : {Kind::Potion, Kind::Tablet}) {
        SCOPED_TRACE(kindName(kind));
        // Built with enough, then spent elsewhere: the shortage opens and nothing goes below.
        setCoins(100);
        Buyer buyer;
        const char* buy = nullptr;
        engine::Node* first = open(kind, 80, &buyer, buy);
        ASSERT_NE(first, nullptr);
        // The dialog was built when 100 coins covered the price of 80; from here 50 do not, so a
        // decision kept from creation would wrongly pay.
        setCoins(50);
        tapButton(buy);
        EXPECT_EQ(storedCoins(), 50);
        EXPECT_EQ(buyer.told, 0);
        ASSERT_EQ(onScene<UI_NotEnoughDialog>().size(), 1u);
        // The second half uses the same scene and expects to find no shortage on it.
        onScene<UI_NotEnoughDialog>()[0].first->removeFromParent();

        // Built short, then earned: the purchase goes through on the coins of the tap.
        setCoins(0);
        open(kind, 80, &buyer, buy);
        setCoins(200);
        tapButton(buy);
        // 200 - 80 = 120. The same buyer served the refused tap, so the count of 1 below belongs
        // to this purchase alone.
        EXPECT_EQ(storedCoins(), 120);
        EXPECT_EQ(buyer.told, 1);
        EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());
    }
}

TEST_F(CoinRoadTest, ToolCountsCoinsEarnedWhileItIsOpen) {
    setCoins(10);
    auto* tool = UI_UnlockToolDialog::create(toolNode, 30, 3);
    ASSERT_NE(tool, nullptr);
    scene->addChild(tool, 5);
    setCoins(40);
    tapButton("ui_gmdj_1.png");
    // This is 40 - 30, not the 10 set at the start: an unpaid tap would have left 40 in the store.
    EXPECT_EQ(storedCoins(), 10);
    EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());
}

TEST_F(CoinRoadTest, ToolShowsItsLevelOnTheBadgeAndItsPriceOnTheBuyButton) {
    auto* tool = UI_UnlockToolDialog::create(toolNode, 35, 12);
    ASSERT_NE(tool, nullptr);
    scene->addChild(tool, 5);
    h.step();
    // Each text is kept with its parent, so a right number on the wrong node also fails.
    std::vector<std::pair<std::string, engine::Node*>> labels;
    for (engine::Node* n : h.findAll([](engine::Node* n) { return dynamic_cast<engine::Label*>(n) != nullptr; }, tool))
        labels.emplace_back(static_cast<engine::Label*>(n)->getString(), n->getParent());
    engine::Node* badge = h.findSpriteByFile("ui_xsts_gk_11.png");
    engine::Sprite* buyPicture = h.findSpriteByFile("ui_gmdj_1.png");
    ASSERT_TRUE(badge && buyPicture);
    // The buy button's picture is a child of the button, beside the coin and the price.
    const decltype(labels) expected = {{"12", badge}, {"35", buyPicture->getParent()}};
    // Compares order too: the search has to meet the badge's label before the price.
    EXPECT_EQ(labels, expected);
    EXPECT_NE(h.findSpriteByFile("ui_gold.png", buyPicture->getParent()), nullptr);
}

TEST_F(CoinRoadTest, FoodShellOpensTheShortageOnlyBelowZeroCoins) {
    auto* food = UI_UnlockFoodDialog::create(500);
    ASSERT_NE(food, nullptr);
    // The 500 given to create() does not become the price, which is why 0 coins are enough below.
    EXPECT_EQ(food->getPrice(), 0);
    EXPECT_EQ(food->getChildrenCount(), 0u);
    scene->addChild(food, 5);
    setCoins(0);
    food->clickUnlock(nullptr);
    EXPECT_EQ(food->getParent(), scene) << "0 coins pay a price of 0: nothing happens";
    EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());

    engine::RefGuard keep(food);
    // One below the price of 0: the dialog now closes and the shortage opens, with the coins left
    // at -1.
    setCoins(-1);
    food->clickUnlock(nullptr);
    EXPECT_EQ(food->getParent(), nullptr);
    const auto shortages = onScene<UI_NotEnoughDialog>();
    ASSERT_EQ(shortages.size(), 1u);
    EXPECT_EQ(shortages[0].second, 140);
    EXPECT_EQ(storedCoins(), -1);
}

TEST_F(CoinRoadTest, CloseButtonsOnlyClose) {
    // Food is left out because it has no close button to tap.
    for (Kind kind : {Kind::Potion, Kind::Tablet, Kind::Tool, Kind::Energy}) {
        SCOPED_TRACE(kindName(kind));
        // Enough for each of these dialogs to pay, so an unchanged 1000 shows that the close
        // button did not buy.
        setCoins(1000);
        Buyer buyer;
        const char* buy = nullptr;
        engine::Node* dialog = open(kind, 10, &buyer, buy);
        engine::RefGuard keep(dialog);
        tapButton("pgu_ui_gbbtn_1.png");
        EXPECT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(storedCoins(), 1000);
        EXPECT_EQ(buyer.told, 0);
        EXPECT_TRUE(onScene<UI_NotEnoughDialog>().empty());
    }
}

} // namespace
