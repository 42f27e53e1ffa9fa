/*
 * Checks CCommandLine::Parse through the fields it fills: accepted input leaves m_error empty, and
 * refused input sets it.
 */
#include "app/CCommandLine.h"

#include <gtest/gtest.h>

#include <Version.h>

using namespace vantarrows;

TEST(CCommandLine, AcceptsTheOptions) {
    auto line = CCommandLine::Parse({"--seed", "42", "--data-dir=/tmp/x"});
    EXPECT_TRUE(line.m_error.empty());
    EXPECT_EQ(line.m_seed, 42u);
    EXPECT_EQ(line.m_dataDir, "/tmp/x");
    EXPECT_FALSE(line.m_help);
    EXPECT_TRUE(CCommandLine::Parse({}).m_error.empty());
    EXPECT_TRUE(CCommandLine::Parse({"--help"}).m_help);
    // The largest value 32 bits can hold; one more is among the refused inputs below.
    EXPECT_EQ(CCommandLine::Parse({"--seed=4294967295"}).m_seed, 4294967295u);
    EXPECT_TRUE(CCommandLine::Parse({"--version"}).m_version);
    EXPECT_EQ(CCommandLine::Version(), "vantarrows " VANTARROWS_VERSION "\n");
}

// The value of -platform is a separate word, and so is that of --qwindowgeometry. Neither may be
// refused as a stray argument or disturb the seed between them.
TEST(CCommandLine, LetsQtsOwnOptionsThrough) {
    const auto line = CCommandLine::Parse(
        {"-platform", "offscreen", "-style=Fusion", "--seed", "7", "-reverse", "--qwindowgeometry", "10x10"});
    EXPECT_EQ(line.m_error, "");
    EXPECT_EQ(line.m_seed, 7u);
}

TEST(CCommandLine, RefusesAnythingElse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"}, {"--seed", "x"}, {"--seed", "-1"}, {"--seed", "4294967296"}, {"--seed", "12a"},
        {"--data-dir"}, {"--data-dir="}, {"file.txt"}, {"--verbose"}, {"-platform"}};
    // Every list here has at least one word, so args[0] can name the failing case.
    for (const auto& args : bad)
        EXPECT_FALSE(CCommandLine::Parse(args).m_error.empty()) << args[0];
}
