/*
 * Drives the two screens that hand out Steep points, with no window and no real dice. Each fixture
 * builds a character, queues the rolls a model will take and opens the model on the shared
 * m_context. The tests then click rows by index and read back the model's points, rows and end
 * state, as well as the character's own CKSEntry objects, which the clicks change directly.
 * Messages land in m_prompter, where an answer is queued before the click that asks for it.
 * Attributes, held areas and the source of the points must be set before a model is opened,
 * because it works out its lists and points on construction.
 */
#include "GenerationTest.h"

#include "core/CGeneratorDice.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CGenerationJournal.h"
#include "screens/CPointsModel.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

using Texts = std::vector<std::string>;

// Copies the shown texts out, so that one comparison checks the content, the order and the number
// of rows together.
template <typename Rows> Texts RowTexts(const Rows& rows) {
    Texts texts;
    for (const auto& r : rows.Rows())
        texts.emplace_back(r.text);
    return texts;
}

// The attribute value of 15 makes the rolled total predictable: with the default dice of Enhanced
// it is 15 + 3 + 8 = 26 points.
struct SteepFixture : CModelFixture {
    SteepFixture() {
        SetAttributes(15);
        m_person.m_vocTrait = "Mental";
    }
    // The character's list owns the entry. The returned pointer lets a test read the Steep after
    // clicks without searching for it again. The Steep is narrowed to 16 bits, so it has to fit
    // that range.
    CKSEntry* Hold(std::size_t trait, const char* name, int steep) {
        return m_person.m_ks[trait].InsertSorted(
            std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
    }
    // Rolls the enhanced points: the better Cap plus these two d10.
    std::unique_ptr<CEnhancedSteepModel> Enhanced(int first = 3, int second = 8) {
        // The model rolls while it is being constructed, so both dice are queued first. Every
        // further model opened on the same fixture needs two more, which is why the queueing sits
        // in this helper.
        m_dice.Expect(10, first);
        m_dice.Expect(10, second);
        return std::make_unique<CEnhancedSteepModel>(m_context);
    }
    // Finds a row by the area's name alone, since the Steep behind it changes with the clicks. The
    // two spaces are part of the prefix, so a name does not match a longer one that begins with
    // it. A missing name fails the test but still returns row 0, and the test runs on.
    static std::size_t RowOf(const CEnhancedSteepModel& m, const std::string& name) {
        for (std::size_t i = 0; i < m.m_rows.Size(); ++i)
            if (m.m_rows[i].text.rfind(name + "  ", 0) == 0)
                return i;
        ADD_FAILURE() << name;
        return 0;
    }
};

TEST(EnhancedSteepModel, ListsTheVocationTraitAndRollsItsPoints) {
    const struct {
        const char* trait;
        const char* capA;
        const char* capB;
        std::size_t list;
    } cases[] = {{"Mental", "MMCap", "MRCap", 0},
                 {"Physical", "PNCap", "PMCap", 1},
                 {"Spiritual", "SPCap", "SMCap", 2}};
    // Each trait has two Caps, and the better one counts: 17 + 3 + 8 = 28, where the other would
    // give 25. The area put under the next trait must not show up in the rows.
    for (const auto& c : cases) {
        SteepFixture f;
        f.m_person.m_vocTrait = c.trait;
        f.Set(c.capA, 14);
        f.Set(c.capB, 17);
        f.Hold(c.list, "Zeal", 12);
        f.Hold(c.list, "Awe", 30);
        f.Hold((c.list + 1) % 3, "Other", 5);
        auto m = f.Enhanced(3, 8);
        EXPECT_EQ(m->m_points, 28) << c.trait;
        EXPECT_EQ(RowTexts(m->m_rows), (Texts{"Awe  30", "Zeal  12"})) << c.trait;
    }
}

TEST(EnhancedSteepModel, AnAreaGainsTwoThenOneAtATimeUpToSix) {
    SteepFixture f;
    CKSEntry* lore = f.Hold(0, "Lore", 20);
    auto m = f.Enhanced();
    // Five clicks use up the limit of six: the first adds 2 for 2 points, the next four add 1 for
    // 1 point. Clicks six and seven must change neither the Steep nor the points.
    const std::vector<int> steeps = {22, 23, 24, 25, 26, 26, 26};
    const std::vector<int> points = {24, 23, 22, 21, 20, 20, 20}; // from 15 + 3 + 8
    for (std::size_t click = 0; click < steeps.size(); ++click) {
        m->OnSelect(0);
        EXPECT_EQ(lore->m_steep, steeps[click]) << click;
        EXPECT_EQ(m->m_points, points[click]) << click;
    }
    EXPECT_EQ(m->AddedTo(0), 6);
    EXPECT_EQ(RowTexts(m->m_rows), (Texts{"Lore  26"}));
}

TEST(EnhancedSteepModel, TheFirstStepNeedsTwoPoints) {
    SteepFixture f;
    CKSEntry* a = f.Hold(0, "Arcana", 10);
    CKSEntry* b = f.Hold(0, "Bestiary", 10);
    auto m = f.Enhanced();
    // Replaces the rolled total with 3. Arcana's first step takes 2 of them, and the 1 left is too
    // little to begin Bestiary but enough to carry on with Arcana, which is already begun.
    m->m_points = 3;
    m->OnSelect(SteepFixture::RowOf(*m, "Arcana"));
    EXPECT_EQ(a->m_steep, 12);
    EXPECT_EQ(m->m_points, 1);
    m->OnSelect(SteepFixture::RowOf(*m, "Bestiary"));
    EXPECT_EQ(b->m_steep, 10);
    EXPECT_EQ(m->m_points, 1);
    m->OnSelect(SteepFixture::RowOf(*m, "Arcana"));
    EXPECT_EQ(a->m_steep, 13);
    EXPECT_EQ(m->m_points, 0);
    m->OnSelect(SteepFixture::RowOf(*m, "Arcana"));
    EXPECT_EQ(a->m_steep, 13);
}

TEST(EnhancedSteepModel, ContinueWantsThePointsSpent) {
    SteepFixture f;
    f.Hold(0, "Lore", 20);
    auto m = f.Enhanced();
    // With 26 points and an area that can take them, the screen refuses to end and shows a plain
    // notice. With 1 point left, no area can make its first step of 2, so the player is asked
    // instead and may give the point up.
    m->OnContinue();
    m->m_points = 1;
    f.m_prompter.AddAnswer(false);
    m->OnContinue();
    EXPECT_FALSE(m->Ended());
    f.m_prompter.AddAnswer(true);
    m->OnContinue();
    EXPECT_TRUE(m->EndedOk());
    const Message question{"You have 1 point left. Do you want to quit", "Continue", true};
    EXPECT_EQ(f.m_prompter.m_messages,
              (std::vector<Message>{{"There are still points to add", ""}, question, question}));

    // A new model on the same character, since the first one has ended. With no points left,
    // Continue ends the screen at once.
    auto none = f.Enhanced();
    none->m_points = 0;
    none->OnContinue();
    EXPECT_TRUE(none->EndedOk());
}

TEST(EnhancedSteepModel, PointsNoAreaCanTakeDoNotHoldTheScreen) {
    SteepFixture f;
    f.Hold(0, "Lore", 20);
    // The total is 15 + 10 + 10 = 35, and five clicks bring Lore to its limit of six, which leaves
    // 29. No area can take more, so those points neither block the screen nor raise a question.
    auto m = f.Enhanced(10, 10);
    for (int click = 0; click < 5; ++click)
        m->OnSelect(0);
    EXPECT_EQ(m->m_points, 29);
    m->OnContinue();
    EXPECT_TRUE(m->EndedOk());
    EXPECT_TRUE(f.m_prompter.m_messages.empty());

    SteepFixture empty; // no area of the vocation's trait at all
    auto n = empty.Enhanced();
    n->OnContinue();
    EXPECT_TRUE(n->EndedOk());
}

// Sets up one area for each way the lists can treat it. Lore and Riding are held and in the table,
// Foreign Tongue and Climbing are only in the table, Magick and Prayer generate heka, and Ghost
// Lore is held but missing from the table.
struct PointsFixture : SteepFixture {
    PointsFixture() {
        EXPECT_TRUE(AddSkills({{"Lore", 'M', "MMCap"},
                                      {"Magick", 'M', "MMCap", "", 1},
                                      {"Foreign Tongue", 'M', "MRCap"},
                                      {"Riding", 'P', "PNCap"},
                                      {"Climbing", 'P', "PMCap"},
                                      {"Prayer", 'S', "SMCap", "", 1}}));
        lore = Hold(0, "Lore", 10);
        Hold(0, "Magick", 12);
        Hold(0, "Ghost Lore", 5);
        riding = Hold(1, "Riding", 8);
        Hold(2, "Prayer", 9);
    }
    // This screen takes its points from m_agePercent. A negative value is a number of Steep points
    // to be taken away.
    std::unique_ptr<CPointsModel> Open(int points) {
        m_person.m_agePercent = static_cast<std::int16_t>(points);
        return std::make_unique<CPointsModel>(m_context);
    }
    CKSEntry* lore = nullptr;
    CKSEntry* riding = nullptr;
};

TEST(PointsModel, ListsTheHeldAndTheAvailableAreasWithoutHekaGeneratingOnes) {
    PointsFixture f;
    // Magick is held but stays out of the taken rows, and Prayer, the one Spiritual area of the
    // table, leaves the third list empty. Ghost Lore is left out as well, with a message.
    auto m = f.Open(2);
    EXPECT_EQ(RowTexts(m->m_taken), (Texts{"[M]  Lore  10", "[P]  Riding  8"}));
    EXPECT_EQ(RowTexts(m->m_available[0]), (Texts{"Foreign Tongue"}));
    EXPECT_EQ(RowTexts(m->m_available[1]), (Texts{"Climbing"}));
    EXPECT_TRUE(m->m_available[2].Empty());
    EXPECT_EQ(f.m_prompter.m_messages,
              (std::vector<Message>{{"Cannot find skill listed in vocation", "Ghost Lore"}}));
    EXPECT_EQ(m->m_points, 2);
    EXPECT_TRUE(m->m_availableEnabled);
}

TEST(PointsModel, ANewAreaStartsAtOneAndTheLastPointClosesTheLists) {
    PointsFixture f;
    auto m = f.Open(2);
    m->OnAvailableDoubleClick(1, 0); // Climbing
    EXPECT_EQ(m->m_points, 1);
    EXPECT_TRUE(m->m_available[1].Empty());
    ASSERT_TRUE(f.m_person.m_ks[1].FindExact("Climbing"));
    CKSEntry* climbing = f.m_person.m_ks[1].m_found;
    EXPECT_EQ(climbing->m_steep, 1);
    // The new row is put in among the others by its text, so its index is looked up and not
    // assumed.
    const int row = m->m_taken.FindExact("[P]  Climbing  1");
    ASSERT_GE(row, 0);
    m->OnTakenDoubleClick(static_cast<std::size_t>(row));
    EXPECT_EQ(climbing->m_steep, 2);
    EXPECT_EQ(m->m_points, 0);
    EXPECT_FALSE(m->m_availableEnabled);
    EXPECT_EQ(RowTexts(m->m_taken), (Texts{"[M]  Lore  10", "[P]  Climbing  2", "[P]  Riding  8"}));
    m->OnTakenDoubleClick(0); // no points: nothing
    EXPECT_EQ(climbing->m_steep, 2);
    m->OnContinue();
    EXPECT_TRUE(m->EndedOk());
}

TEST(PointsModel, AForeignTongueStaysAvailable) {
    PointsFixture f;
    auto m = f.Open(5);
    m->OnAvailableDoubleClick(0, 0);
    m->OnAvailableDoubleClick(0, 0);
    EXPECT_EQ(RowTexts(m->m_available[0]), (Texts{"Foreign Tongue"}));
    // Lore, Magick and Ghost Lore were held before, and each double click adds another Foreign
    // Tongue, so the count is 3 + 2 = 5. Each one costs a point: 5 - 2 = 3.
    EXPECT_EQ(f.m_person.m_ks[0].Count(), 5u);
    EXPECT_EQ(m->m_points, 3);
}

TEST(PointsModel, NegativePointsTakeSteepAwayFromHeldAreasOnly) {
    PointsFixture f;
    auto m = f.Open(-3);
    EXPECT_FALSE(m->m_availableEnabled);
    m->OnAvailableDoubleClick(1, 0);
    EXPECT_EQ(m->m_points, -3);
    // Each click takes 1 off the Steep and moves the points 1 towards zero. After Riding they
    // stand at -2, so Continue still refuses; two clicks on Lore bring them to 0.
    m->OnTakenDoubleClick(1); // Riding
    m->OnContinue();
    m->OnTakenDoubleClick(0); // Lore
    m->OnTakenDoubleClick(0);
    EXPECT_EQ(f.riding->m_steep, 7);
    EXPECT_EQ(f.lore->m_steep, 8);
    EXPECT_EQ(m->m_points, 0);
    EXPECT_EQ(RowTexts(m->m_taken), (Texts{"[M]  Lore  8", "[P]  Riding  7"}));
    m->OnContinue();
    EXPECT_TRUE(m->EndedOk());
    EXPECT_EQ(f.Messages(),
              (Texts{"Cannot find skill listed in vocation", "There are still points to add"}));
}

TEST(PointsModel, SteepsHaveNoLimitHere) {
    PointsFixture f;
    f.lore->m_steep = 1;
    auto m = f.Open(-3);
    const int row = m->m_taken.FindExact("[M]  Lore  1");
    ASSERT_GE(row, 0);
    // The text changes with every click, so the row is found again by its trait mark, which only
    // Lore carries here. The Steep goes 1, 0, -1, -2, past zero without a stop.
    for (int i = 0; i < 3; ++i)
        m->OnTakenDoubleClick(static_cast<std::size_t>(m->m_taken.FindPrefix("[M]")));
    EXPECT_EQ(f.lore->m_steep, -2);
    EXPECT_EQ(m->m_taken.FindExact("[M]  Lore  -2"), 0);
}

// A run of clicks handed over at once ends the screen as the same clicks one
// by one: the Steeps (wrapping as single steps do), the rows in their order,
// their revision, the points, and with a journal the events.
TEST(PointsModel, ARunOfClicksEndsAsTheClicksOneByOne) {
    struct Held {
        std::size_t trait;
        const char* name;
        int steep;
    };
    const struct {
        const char* what;
        std::vector<Held> held;
        int points;
        std::vector<std::size_t> rows;
        bool journal = false;
    } cases[] = {
        {"rows apart", {{0, "Lore", 10}, {1, "Riding", 8}, {2, "Prayer", 9}}, 6, {2, 0, 0, 1, 2, 0}},
        {"more clicks than points", {{0, "Lore", 10}, {1, "Riding", 8}}, 3, {1, 1, 0, 1, 0}},
        {"points taken away", {{0, "Lore", 1}, {1, "Riding", 8}}, -4, {0, 0, 1, 0, 0}},
        {"past the largest Steep", {{0, "Lore", 32766}, {1, "Riding", 99}}, 5, {0, 0, 1, 0, 0}},
        {"below the smallest Steep", {{0, "Lore", -32767}}, -3, {0, 0, 0}},
        // Names alike but for case keep their order only by their Steeps:
        // each click's row is the one at its index after the clicks before it.
        {"names alike but for case", {{0, "Lore", 9}, {0, "lore", 10}, {1, "Riding", 3}}, 5, {1, 1, 0, 0, 1}},
        {"journaling", {{0, "Lore", 10}, {1, "Riding", 8}}, 3, {1, 0, 1}, true},
    };
    for (const auto& c : cases) {
        // One complete setup for each way of clicking, so that neither side can affect the other.
        // The model is declared last and is therefore destroyed before the fixture, dice and
        // journal it was opened on.
        struct Side {
            SteepFixture f;
            CGeneratorDice dice{1};
            CGenerationJournal journal;
            std::unique_ptr<CPointsModel> m;
        } one, run;
        for (Side* side : {&one, &run}) {
            SteepFixture& f = side->f;
            for (const Held& h : c.held) {
                ASSERT_TRUE(f.AddSkills({{h.name, "MPS"[h.trait], "MMCap"}})) << c.what;
                f.Hold(h.trait, h.name, h.steep);
            }
            if (c.journal) {
                // Both journals begin with dice of the same seed and the same table text, so any
                // difference in their segments comes from the clicks.
                side->journal.Begin(side->dice, "tables");
                f.m_context.journal = &side->journal;
            }
            f.m_person.m_agePercent = static_cast<std::int16_t>(c.points);
            side->m = std::make_unique<CPointsModel>(f.m_context);
        }
        for (const std::size_t row : c.rows)
            one.m->OnTakenDoubleClick(row);
        run.m->OnTakenDoubleClicks(c.rows);
        EXPECT_EQ(RowTexts(run.m->m_taken), RowTexts(one.m->m_taken)) << c.what;
        for (std::size_t t = 0; t < 3; ++t) {
            auto a = one.f.m_person.m_ks[t].begin();
            for (const auto& b : run.f.m_person.m_ks[t])
                EXPECT_EQ(b->m_steep, (*a++)->m_steep) << c.what << " " << b->m_name;
        }
        // The revision has to match too, so a run counts as many row changes as the single clicks
        // do, not one for the whole batch.
        EXPECT_EQ(run.m->m_taken.Revision(), one.m->m_taken.Revision()) << c.what;
        EXPECT_EQ(run.m->m_points, one.m->m_points) << c.what;
        EXPECT_EQ(run.m->m_availableEnabled, one.m->m_availableEnabled) << c.what;
        EXPECT_EQ(run.journal.m_segments, one.journal.m_segments) << c.what;
    }
}

// A row taken between two runs may agree with a neighbour before the Steeps:
// the second run then goes click by click.
TEST(PointsModel, ARunAfterANewAreaThatAgreesWithARowEndsAsSingleClicks) {
    std::array<SteepFixture, 2> f;
    std::array<std::unique_ptr<CPointsModel>, 2> m;
    for (std::size_t k = 0; k < 2; ++k) {
        ASSERT_TRUE(f[k].AddSkills({{"Lore", 'M', "MMCap"}, {"lore", 'M', "MMCap"}, {"Riding", 'P', "PNCap"}}));
        f[k].Hold(0, "Lore", 9);
        f[k].Hold(1, "Riding", 3);
        // The 9 points are used up exactly: three clicks of the first run, one for taking the new
        // area and five clicks of the second run.
        f[k].m_person.m_agePercent = 9;
        m[k] = std::make_unique<CPointsModel>(f[k].m_context);
        // Whether an area is held is decided by its exact name, so lore is still on offer beside
        // the held Lore.
        ASSERT_EQ(RowTexts(m[k]->m_available[0]), (Texts{"lore"}));
    }
    const std::vector<std::size_t> first = {0, 1, 0};
    const std::vector<std::size_t> second = {1, 1, 0, 0, 1};
    for (const std::size_t row : first)
        m[0]->OnTakenDoubleClick(row);
    m[1]->OnTakenDoubleClicks(first);
    for (auto& model : m)
        model->OnAvailableDoubleClick(0, 0);
    for (const std::size_t row : second)
        m[0]->OnTakenDoubleClick(row);
    m[1]->OnTakenDoubleClicks(second);
    EXPECT_EQ(RowTexts(m[1]->m_taken), RowTexts(m[0]->m_taken));
    EXPECT_EQ(m[1]->m_points, m[0]->m_points);
}

TEST(PointsModel, PointsWithNowhereToGoDoNotHoldTheScreen) {
    SteepFixture f; // no held area, no K/S table
    f.m_person.m_agePercent = 30;
    CPointsModel m(f.m_context);
    // All 30 points are still there, but there is no row to click in any list, so Continue has no
    // reason to hold the player back.
    m.OnContinue();
    EXPECT_TRUE(m.EndedOk());
}

} // namespace
