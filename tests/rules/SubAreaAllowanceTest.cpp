#include "rules/SubAreaAllowance.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantarrows;

namespace {

struct AllowanceCase {
    const char* name;
    int steep;
    int listed;
    int toGo;
    int toProof;
};

class SubAreaAllowanceTable : public ::testing::TestWithParam<AllowanceCase> {};

TEST_P(SubAreaAllowanceTable, GivesTheNumberToChooseAndToProof) {
    const AllowanceCase& c = GetParam();
    const CSubAreaAllowance result = SubAreaAllowance(c.name, c.steep, c.listed);
    EXPECT_EQ(result.toGo, c.toGo) << c.name << " Steep " << c.steep << " listed " << c.listed;
    EXPECT_EQ(result.toProof, c.toProof)
        << c.name << " Steep " << c.steep << " listed " << c.listed;
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SubAreaAllowanceTable,
    ::testing::Values(
        // The Steep steps, with enough listed that none reaches "all".
        AllowanceCase{"Swimming", 20, 6, 1, 0}, AllowanceCase{"Swimming", 21, 6, 2, 0},
        AllowanceCase{"Swimming", 30, 6, 2, 0}, AllowanceCase{"Swimming", 31, 6, 3, 0},
        AllowanceCase{"Swimming", 40, 6, 3, 0}, AllowanceCase{"Swimming", 50, 6, 3, 0},
        AllowanceCase{"Swimming", 0, 6, 1, 0},
        // Above 40 a short list is taken whole; above 50 every list is.
        AllowanceCase{"Swimming", 45, 4, 4, 2}, AllowanceCase{"Swimming", 45, 6, 3, 0},
        AllowanceCase{"Swimming", 41, 5, 3, 0}, AllowanceCase{"Swimming", 55, 7, 7, 3},
        AllowanceCase{"Swimming", 51, 1, 1, 0},
        // Reaching the listed count by the steps alone also gives a number to proof.
        AllowanceCase{"Swimming", 31, 3, 3, 1}, AllowanceCase{"Swimming", 10, 1, 1, 0},
        AllowanceCase{"Swimming", 25, 2, 2, 1}));

INSTANTIATE_TEST_SUITE_P(
    Criminal, SubAreaAllowanceTable,
    ::testing::Values(
        AllowanceCase{"Criminal Lore", 25, 6, 4, 0}, AllowanceCase{"Criminal Lore", 55, 6, 6, 3},
        AllowanceCase{"Petty Criminal", 15, 6, 2, 0}, AllowanceCase{"Criminal Lore", 35, 6, 6, 3},
        // Case matters: "criminal" is an ordinary area.
        AllowanceCase{"criminal lore", 25, 6, 2, 0},
        // A doubled count beyond the list is held to the list.
        AllowanceCase{"Criminal Lore", 25, 3, 3, 1}, AllowanceCase{"Criminal Lore", 35, 5, 5, 2},
        AllowanceCase{"Criminal Lore", 15, 1, 1, 0},
        // Criminal wins over Special: the Special rule is not used.
        AllowanceCase{"Special Criminal", 60, 6, 6, 3}));

INSTANTIATE_TEST_SUITE_P(Special, SubAreaAllowanceTable,
                         ::testing::Values(AllowanceCase{"Special Weapons", 50, 6, 1, 0},
                                           AllowanceCase{"Special Weapons", 51, 6, 2, 0},
                                           AllowanceCase{"Special Weapons", 0, 6, 1, 0},
                                           AllowanceCase{"Special Weapons", 101, 6, 3, 0},
                                           AllowanceCase{"Weapons Special", 60, 16, 2, 0},
                                           // Held to the list, and still nothing to proof.
                                           AllowanceCase{"Special Weapons", 151, 2, 2, 0}));

} // namespace
