// The starter data set shipped in data/: it passes the data check, and it
// keeps the promises that let the very first run generate a full character.

#include "CDataTool.h"
#include "CTempDir.h"

#include "datacheck/CCheckCommand.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace vantarrows;
using vantarrows::test::CTempDir;
using Json = nlohmann::json;

namespace {

const std::filesystem::path kData = VANTARROWS_STARTER_DATA;

Json Table(const std::string& name) {
    std::ifstream in(kData / (name + ".json"));
    return Json::parse(in).at(name);
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::vector<std::string> Names(const Json& records) {
    std::vector<std::string> names;
    for (const Json& r : records)
        names.push_back(r.at("name").get<std::string>());
    return names;
}

} // namespace

TEST(StarterData, ImportsAndPassesTheCheck) {
    CTempDir dir;
    std::vector<std::string> args{"import"};
    for (const char* file : {"options", "skills", "spells", "vocations", "races"})
        args.push_back((kData / (std::string(file) + ".json")).string());
    args.push_back(dir.Path().string());
    std::ostringstream out, err;
    ASSERT_EQ(data::CDataTool(out, err).Run(args), 0) << err.str();

    std::ostringstream checkOut, checkErr;
    EXPECT_EQ(datacheck::RunCheckCommand({dir.Path().string()}, checkOut, checkErr), 0);
    EXPECT_EQ(checkOut.str(), "");
    EXPECT_EQ(checkErr.str(), "");
}

// 155 areas in the raw order (65 M, 48 P, 42 S), so that raw-skills can make
// the raw import file from them; and every area the rules look up by name.
TEST(StarterData, KSAreasHoldWhatTheRulesLookUp) {
    const Json skills = Table("skills");
    ASSERT_EQ(skills.size(), 155u);
    std::string traits;
    for (const Json& s : skills)
        traits += s.at("trait").get<std::string>();
    EXPECT_EQ(traits, std::string(65, 'M') + std::string(48, 'P') + std::string(42, 'S'));

    const auto names = Names(skills);
    for (const char* name : {"Etiquette/Social Graces", "Native Tongue", "Boating", "Riding", "Trade Phonecian",
                             "Nature Tongue", "Human Language", "Perception(Mental)", "Perception(Physical)",
                             "Dweomercraeft", "Priestcraeft", "Religion", "Magick"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (const char* part : {"Dweome", "Magic", "Demono", "Occult", "Religio", "Yoga", "Astron", "Musical",
                             "Poetry", "Criminal", "Special", "Foreign"})
        EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Contains(n, part); }))
            << part;

    // The pick-one list offers the areas that follow the base name in name
    // order and contain it; the K/S screen removes the first row beginning with
    // "Dweom" ("Priest"), which must be the base area itself.
    for (const std::string base : {"Dweomercraeft", "Priestcraeft"}) {
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        const auto at = std::find(sorted.begin(), sorted.end(), base);
        ASSERT_NE(at, sorted.end());
        const auto variants = std::find_if(at + 1, sorted.end(), [&](const auto& n) { return !Contains(n, base); });
        EXPECT_GE(variants - at - 1, 2) << base;
        const std::string prefix = base.substr(0, 5) == "Dweom" ? "Dweom" : "Prie";
        for (const auto& n : names) {
            if (Contains(n, prefix)) {
                EXPECT_EQ(n.rfind(base, 0), 0u) << n << " would be taken for a " << base << " variant";
            }
        }
    }
}

// Every vocation can be generated: all three traits, every SEC by at least
// two vocations, both Boating and Riding, other races than "Human", and the
// Steep values of every kind; a Mage and a Priest can reach full practice.
TEST(StarterData, VocationsCoverEverySecAndBothPractices) {
    const Json vocations = Table("vocations");
    ASSERT_GE(vocations.size(), 18u);
    std::set<std::string> traits, races;
    std::set<int> boating;
    bool positive = false, rolled = false, fixed = false, mage = false, priest = false;
    for (int sec = 1; sec <= 9; ++sec) {
        const auto fitting = std::count_if(vocations.begin(), vocations.end(), [&](const Json& v) {
            return v.at("secMin").get<int>() <= sec && sec <= v.at("secMax").get<int>();
        });
        EXPECT_GE(fitting, 2) << "SEC " << sec;
    }
    for (const Json& v : vocations) {
        const auto name = v.at("name").get<std::string>();
        const auto trait = v.at("trait").get<std::string>();
        traits.insert(trait);
        races.insert(v.at("race").get<std::string>());
        boating.insert(v.at("boating").get<int>());
        const auto ks = Names(v.at("ks"));
        for (const Json& slot : v.at("ks")) {
            const int steep = slot.at("steep").get<int>();
            positive |= steep > 0;
            rolled |= steep == 0;
            fixed |= steep < 0;
        }
        const auto grants = [&](const char* area) { return std::find(ks.begin(), ks.end(), area) != ks.end(); };
        mage |= trait == "M" && Contains(name, "Dweom") && grants("Dweomercraeft");
        priest |= trait == "S" && Contains(name, "Priest") && grants("Priestcraeft");
    }
    EXPECT_EQ(traits, (std::set<std::string>{"M", "P", "S"}));
    EXPECT_EQ(boating, (std::set<int>{0, 1}));
    EXPECT_TRUE(races.count("Human") && races.size() >= 2);
    EXPECT_TRUE(positive && rolled && fixed);
    EXPECT_TRUE(mage);
    EXPECT_TRUE(priest);
}

// Whatever level a Steep reaches, with or without the level bonus, its list
// has spells there.
TEST(StarterData, EverySpellListHasSpellsOnEveryLevel) {
    for (const Json& list : Table("spells")) {
        const Json& levels = list.at("levels");
        ASSERT_EQ(levels.size(), 10u);
        for (std::size_t level = 0; level < levels.size(); ++level)
            EXPECT_FALSE(levels[level].empty()) << list.at("name") << " level index " << level;
    }
}

TEST(StarterData, NamesForTheHeadlessGenerator) {
    std::ifstream in(kData / "names.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        EXPECT_FALSE(line.empty());
        EXPECT_LE(line.size(), 30u) << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return c >= ' ' && c <= '~'; })) << line;
        EXPECT_TRUE(names.insert(line).second) << line;
    }
    EXPECT_GE(names.size(), 50u);
}
