#include "CTempDir.h"
#include "TableFixtures.h"

#include "core/CSkill.h"
#include "screens/CScriptedPrompter.h"

#include <gtest/gtest.h>

using namespace vantarrows;
using namespace vantarrows::test;

namespace {

Bytes Area(std::string_view name, std::string_view subArea) {
    CBytes b(755);
    b.Text(0, name).Byte(40, 'M').Text(41, "MMCap").Text(75, subArea);
    return b;
}

} // namespace

// A table opened only for reading finds names by a hash and shows records in
// place; both must answer as the index does, also once entries come and go.
TEST(ReadOnlyTable, LooksUpAsTheIndexDoesWhileEntriesComeAndGo) {
    CTempDir dir;
    CScriptedPrompter prompter;
    WriteFile(dir.Path() / "skill.lst",
              Concat({Area("Riding", "first"), Area("Alchemy", "gold"), Area("Riding", "second")}));
    CSkill skills(prompter, dir.Path());
    skills.OpenAs(ETableOpen::ReadOnly);

    const auto riding = skills.FindEntry("Riding");
    ASSERT_NE(riding, skills.None());
    EXPECT_EQ(riding->m_position, 0) << "the first of two equal names";
    EXPECT_EQ(skills.FindEntry("riding"), skills.None());
    EXPECT_EQ(skills.FindEntry("Ridin"), skills.None());
    EXPECT_EQ(skills.FindEntry(""), skills.None());

    skills.m_name = "unchanged";
    const CSkillRecord* shown = skills.Peek(riding);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->m_subAreas[0], "first");
    EXPECT_EQ(shown->m_position, 0);
    EXPECT_EQ(skills.Peek(riding), shown) << "decoded once";
    EXPECT_EQ(skills.m_name, "unchanged") << "looking changes no field";
    EXPECT_FALSE(skills.HasCurrent()) << "nor the cursor";
    EXPECT_EQ(skills.Peek(skills.None()), nullptr);

    ASSERT_TRUE(skills.SelectByName("Riding"));
    EXPECT_EQ(skills.m_subAreas[0], "first");

    skills.RemoveEntry(riding);
    ASSERT_NE(skills.FindEntry("Riding"), skills.None());
    EXPECT_EQ(skills.FindEntry("Riding")->m_position, 1510) << "the one left";

    skills.m_name = "Zither";
    skills.m_position = 1600; // no whole record starts there
    const auto added = skills.AddEntry();
    EXPECT_EQ(skills.FindEntry("Zither"), added);
    EXPECT_EQ(skills.Peek(added), nullptr);
    skills.MakeCurrent(added);
    EXPECT_FALSE(skills.LoadCurrent()) << "the read says why";
}

// A table read from its file has no records in memory to show.
TEST(ReadOnlyTable, ATableOpenedForWritingShowsNoRecordInPlace) {
    CTempDir dir;
    CScriptedPrompter prompter;
    WriteFile(dir.Path() / "skill.lst", Area("Alchemy", "gold"));
    CSkill skills(prompter, dir.Path());
    skills.Open();
    const auto alchemy = skills.FindEntry("Alchemy");
    ASSERT_NE(alchemy, skills.None());
    EXPECT_EQ(skills.Peek(alchemy), nullptr);
}
