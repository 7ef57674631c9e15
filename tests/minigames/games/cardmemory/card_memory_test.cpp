// The card-memory game on screen, against the Java stand-ins: the deal and layout of one
// scripted draw, a match that stays, a mismatch that turns back and costs a try, the taps a
// turning pair ignores, the end at zero tries, and a seeded round from the hub to the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "engine/base/Random.h"
#include "engine/platform/UserDefault.h"
#include "minigames/framework/MiniGameGameOver.h"
#include "minigames/framework/MiniGameResult.h"
#include "minigames/framework/MiniGameScoreRule.h"
#include "minigames/games/cardmemory/MiniGameCardMemoryLayer.h"
#include "tests/minigames/support/HubRound.h"

namespace {

// Plays the sixteen-card pairs game through a headless harness and checks its deal, its turns, its
// tries and its pay-out. Two tests create the layer alone and look only at the deal; the others
// bring it into play, tap cards and step frames between checks. The draws are used up while the
// layer is created, so a test scripts or seeds the shared random source first. The score is a
// static member that counts the tries left from 60. A turning pair runs on a fixed timetable, so
// the time stepped between taps matters as much as the taps.
constexpr int kCardMemory = 7;
using Card = MiniGameCardItem;

// Adds a way into play that goes straight to this game's scene, and two lookups by picture type
// that let a test pick a pair or a mismatch without knowing where the cards were dealt.
class CardMemoryTest : public minigametest::HubRoundTest {
protected:
    MiniGameCardMemoryLayer* layer() const { return h.findFirst<MiniGameCardMemoryLayer>(); }

    // [opener, hub, game] with the count-down over and play running.
    MiniGameCardMemoryLayer* enterPlay() {
        // A fatal gtest assert needs a function that returns void, so a failed start comes back as
        // null and the calling test asserts on it.
        openHub();
        globle_GameId = kCardMemory;
        h.pushScene(MiniGameTable::createScene(kCardMemory));
        h.step();
        if (!layer()) return nullptr;
        h.stepUntil([this] { return layer()->getGameState() == MiniGameCardMemoryLayer::kPlaying; }, 300);
        return layer();
    }

    // Indices of the cards by picture type.
    static std::map<int, std::vector<Card*>> byType(const MiniGameCardMemoryLayer* game) {
        // The map is ordered, so begin() is the lowest type dealt, and the cards of one type stand
        // in deal order. The pointers are borrowed from the game.
        std::map<int, std::vector<Card*>> out;
        for (Card* card : game->getCards()) out[card->getCardPicType()].push_back(card);
        return out;
    }
    // Two cards that are no pair.
    static std::pair<Card*, Card*> mismatch(const MiniGameCardMemoryLayer* game) {
        // Takes the first card of each of the two lowest types without looking at their state, so
        // both must be face down by the time a test taps them. Repeated calls give the same two
        // cards.
        auto types = byType(game);
        return {types.begin()->second[0], std::next(types.begin())->second[0]};
    }
};

// The draws in use: 0 and 30 give group 0 and picture 1; 9 is group 0 again (9 % 9) and is dropped
// before any picture draw; 1 and 80 give group 1 and picture 2; 13 and 0 give group 4 (13 % 9) and
// picture 9.
TEST_F(CardMemoryTest, OneScriptedDealGivesEightDistinctGroupsInTheirSlotsAndCardsInDrawOrder) {
    // Pairs: (group draw, picture draw) with a repeated group drawn again; then the deal of the
    // cards: 15 of 16 free slots, 16 % 15 = 1 of the next fifteen, then always the first free.
    engine::Random::instance().script(
        {0, 30, 9, 1, 80, 2, 50, 3, 51, 13, 0, 5, 99, 6, 150, 8, 7, 15, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    MiniGameCardMemoryLayer* game = MiniGameCardMemoryLayer::create();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(std::vector<int>(cardMemoryPicTypeArry, cardMemoryPicTypeArry + 8),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8}))
        << "the group drawn twice (0) is drawn again; group 7 is left out";
    // r <= 50 takes the second picture 2g + 1, above 50 the first, 2g.
    const std::vector<int> slots = {1, 1, 2, 2, 5, 5, 6, 6, 9, 9, 10, 10, 13, 13, 17, 17};
    std::vector<int> slotTypes;
    for (CarTpye* slot : game->getCardTypes()) {
        slotTypes.push_back(slot->cardPicType);
        // Sixteen cards use up sixteen slots, so a slot not marked as dealt would mean that
        // another was used twice.
        EXPECT_TRUE(slot->isDealt);
    }
    EXPECT_EQ(slotTypes, slots);

    ASSERT_EQ(game->getCards().size(), 16u);
    std::vector<int> cardTypes;
    for (Card* card : game->getCards()) cardTypes.push_back(card->getCardPicType());
    // The first card takes slot 15, type 17. The second takes index 1 of the free slots, type 1.
    // From then on the lowest free slot goes: slot 0 (type 1), slot 2 (type 2), and so on to slot
    // 14, the other 17.
    EXPECT_EQ(cardTypes, (std::vector<int>{17, 1, 1, 2, 2, 5, 5, 6, 6, 9, 9, 10, 10, 13, 13, 17}));

    const float xs[] = {132.5f, 257.5f, 382.5f, 507.5f};
    const float ys[] = {631.5f, 466.5f, 301.5f, 136.5f};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Cards fill the rows from the top, left to right, with tags from 1: i = 1, j = 2 is
            // card 6, tag 7, at (382.5, 466.5).
            Card* card = game->getCards().at(static_cast<size_t>(4 * i + j));
            EXPECT_EQ(card->getTag(), 4 * i + j + 1);
            EXPECT_FLOAT_EQ(card->getPositionX(), xs[j]);
            EXPECT_FLOAT_EQ(card->getPositionY(), ys[i]);
            EXPECT_EQ(card->getCardState(), Card::kFaceDown);
            EXPECT_TRUE(h.findSpriteByFile("MiniGames/CardMemory/p19.png", card)) << "face down";
        }
    EXPECT_EQ(MiniGameCardMemoryLayer::score, 60);
}

TEST_F(CardMemoryTest, ASeededDealUsesEachChosenPictureOnExactlyTwoCards) {
    for (uint64_t seed : {1u, 2u, 77u}) {
        SCOPED_TRACE(seed);
        engine::Random::instance().seed(seed);
        MiniGameCardMemoryLayer* game = MiniGameCardMemoryLayer::create();
        ASSERT_NE(game, nullptr);
        std::set<int> groups;
        for (const auto& [type, cards] : byType(game)) {
            EXPECT_EQ(cards.size(), 2u) << "type " << type;
            EXPECT_TRUE(type >= 0 && type < 18);
            // Pictures 2g and 2g + 1 share group g, so 10 and 11 both give 5. With sixteen cards
            // in pairs, eight groups mean that no group gave both its pictures.
            groups.insert(type / 2);
        }
        EXPECT_EQ(groups.size(), 8u) << "eight of the nine groups";
    }
}

TEST_F(CardMemoryTest, AMatchStaysFaceUpAndAMismatchTurnsBackAndCostsATry) {
    engine::Random::instance().seed(3);
    MiniGameCardMemoryLayer* game = enterPlay();
    ASSERT_NE(game, nullptr);
    auto types = byType(game);
    Card* a = types.begin()->second[0];
    Card* b = types.begin()->second[1];
    h.tapNode(a);
    h.tapNode(b);
    EXPECT_EQ(a->getCardState(), Card::kTurning);
    // Past the 1.1 s at which a mismatch loses its try, so the unchanged score below means
    // something.
    h.stepSeconds(1.2f);
    EXPECT_EQ(a->getCardState(), Card::kFaceUp);
    EXPECT_EQ(b->getCardState(), Card::kFaceUp);
    EXPECT_EQ(MiniGameCardMemoryLayer::score, 60) << "a match costs nothing";
    EXPECT_TRUE(h.findSpriteByFile(Card::frontPicture(a->getCardPicType()), a));
    h.tapNode(a);
    EXPECT_EQ(a->getCardState(), Card::kFaceUp) << "a matched card takes no tap";

    // The mismatch: c first, d second; d's face at 0.6 s, the try lost at 1.1 s, both face
    // down at 1.7 s.
    Card* c = std::next(types.begin())->second[0];
    Card* d = std::next(types.begin(), 2)->second[0];
    Card* e = std::next(types.begin(), 3)->second[0];
    h.tapNode(c);
    // Were this tap counted, c would be compared with itself and pass as a match.
    h.tapNode(c);
    EXPECT_EQ(game->getSecondCard(), nullptr) << "the open card takes no second tap";
    h.tapNode(d);
    EXPECT_EQ(game->getSecondCard(), d);
    h.tapNode(e);
    EXPECT_EQ(e->getCardState(), Card::kFaceDown) << "a third card waits for the pair";
    // The tap on e has already used a little time, so this stops just short of 1.1 s. The next 0.2
    // s crosses it, and the 0.6 s after that crosses 1.7 s.
    h.stepSeconds(1.0f);
    EXPECT_EQ(MiniGameCardMemoryLayer::score, 60);
    EXPECT_TRUE(h.findSpriteByFile(Card::frontPicture(d->getCardPicType()), d));
    h.stepSeconds(0.2f);
    EXPECT_EQ(MiniGameCardMemoryLayer::score, 59) << "lost at 1.1 s";
    EXPECT_EQ(c->getCardState(), Card::kTurning);
    h.tapNode(e);
    EXPECT_EQ(e->getCardState(), Card::kFaceDown) << "ignored while the pair turns back";
    h.stepSeconds(0.6f);
    EXPECT_EQ(c->getCardState(), Card::kFaceDown);
    EXPECT_EQ(d->getCardState(), Card::kFaceDown);
    EXPECT_TRUE(h.findSpriteByFile("MiniGames/CardMemory/p19.png", d));
    h.tapNode(e);
    EXPECT_EQ(e->getCardState(), Card::kTurning) << "the settled pair closes; a new pair opens";
    EXPECT_EQ(game->getFirstCard(), e);
    EXPECT_EQ(game->getSecondCard(), nullptr);
    EXPECT_EQ(game->getGameState(), MiniGameCardMemoryLayer::kPlaying);
}

TEST_F(CardMemoryTest, TheLastTryEndsTheRoundWithPairsLeftAndTheCardsTurnBackUnderTheOverlay) {
    engine::Random::instance().seed(4);
    MiniGameCardMemoryLayer* game = enterPlay();
    ASSERT_NE(game, nullptr);
    // Set once the layer is up, since a new layer starts at 60. One mismatch now ends the round.
    MiniGameCardMemoryLayer::score = 1;
    auto [c, d] = mismatch(game);
    h.tapNode(c);
    h.tapNode(d);
    h.stepSeconds(1.2f);
    EXPECT_EQ(MiniGameCardMemoryLayer::score, 0);
    EXPECT_EQ(game->getGameState(), MiniGameCardMemoryLayer::kOver);
    EXPECT_NE(h.findFirst<MiniGameGameOver>(), nullptr);
    // About 1.8 s after the second tap: the turn back runs to its end although the round is over.
    h.stepSeconds(0.6f);
    EXPECT_EQ(c->getCardState(), Card::kFaceDown);
    EXPECT_EQ(h.findAll([](engine::Node* n) { return dynamic_cast<MiniGameGameOver*>(n) != nullptr; }).size(), 1u)
        << "one overlay";
}

TEST_F(CardMemoryTest, ASeededRoundFromTheHubStoresItsBestAndEarnsByItsOwnRule) {
    // Stored before the layer exists, so that it is there when the layer reads its best.
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_TWO_HIGHSCORE", 30);
    engine::Random::instance().seed(26);
    ASSERT_TRUE(startFromHub(kCardMemory));
    MiniGameCardMemoryLayer* game = layer();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getBestScore(), 30);
    EXPECT_EQ(game->getGameState(), MiniGameCardMemoryLayer::kWaiting);
    ASSERT_TRUE(h.stepUntil([game] { return game->getGameState() == MiniGameCardMemoryLayer::kPlaying; }, 300));

    // Twelve mismatches, then every pair.
    for (int i = 0; i < 12; ++i) {
        auto [c, d] = mismatch(game);
        h.tapNode(c);
        h.tapNode(d);
        // Longer than the 1.7 s of a mismatch, because the next pass taps the same two cards and
        // needs them face down.
        h.stepSeconds(1.8f);
    }
    EXPECT_EQ(MiniGameCardMemoryLayer::score, 48);
    // The first two types are the ones just mismatched twelve times; they are face down again and
    // still match. The score stays at 60 - 12 = 48.
    for (auto& [type, cards] : byType(game)) {
        h.tapNode(cards[0]);
        h.tapNode(cards[1]);
        h.stepSeconds(1.2f);
    }
    ASSERT_NE(h.findFirst<MiniGameGameOver>(), nullptr) << "all sixteen face up";
    EXPECT_EQ(game->getGameState(), MiniGameCardMemoryLayer::kOver);
    h.stepSeconds(0.5f);
    h.tapNode(h.findSpriteByFile("MiniGames/UICommon/ok1.png"));
    MiniGameResult* result = h.findFirst<MiniGameResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getScore(), 48);
    EXPECT_EQ(result->getCoins(), MiniGameScoreRule::coinsFor(kCardMemory, 48));
    EXPECT_EQ(result->getCoins(), 25) << "50 x (48 - 40) / 16, not 48 x 50 / 56";
    EXPECT_EQ(result->getBest(), 48);
    // The best must survive a reload, not just show on the result: 48 replaces the 30 stored at
    // the start.
    engine::UserDefault::getInstance()->reload();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_TWO_HIGHSCORE"), 48);
}

} // namespace
