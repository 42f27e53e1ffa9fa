#pragma once
// Small game-data tables for the generation screen tests, made in a fresh
// temporary folder through the table operations, as an editor would.

#include "CTempDir.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vantarrows::test {

struct SkillRow {
    SkillRow(std::string name_, char trait_ = 'M', std::string attribute1_ = "MMCap",
             std::string attribute2_ = {}, int heka_ = 0, std::string crossStudy_ = {})
        : name(std::move(name_)), trait(trait_), attribute1(std::move(attribute1_)),
          attribute2(std::move(attribute2_)), heka(heka_), crossStudy(std::move(crossStudy_)) {}

    std::string name;
    char trait;
    std::string attribute1;
    std::string attribute2;
    int heka;
    std::string crossStudy; // empty: none
};

struct VocationRow {
    using Slots = std::vector<std::pair<std::string, int>>;
    VocationRow(std::string name_, char trait_ = 'M', int secMin_ = 1, int secMax_ = 9,
                int secStart_ = 5, std::string race_ = "Human", int boating_ = 0, Slots ks_ = {})
        : name(std::move(name_)), trait(trait_), secMin(secMin_), secMax(secMax_),
          secStart(secStart_), race(std::move(race_)), boating(boating_), ks(std::move(ks_)) {}

    std::string name;
    char trait;
    int secMin;
    int secMax;
    int secStart;
    std::string race;
    int boating;
    Slots ks;
};

// Brackets 12-14, 15-17, 18-20, 21-30, then ten years each up to 111-120.
std::array<std::int16_t, 26> StandardAges();

class CWizardTables {
public:
    explicit CWizardTables(CReporter& reporter, int addedSteepOption = 0);

    // False when a record could not be stored.
    bool AddSkill(const SkillRow& row);
    bool AddSkills(const std::vector<SkillRow>& rows);
    bool AddVocation(const VocationRow& row);
    bool AddRace(const std::string& name,
                 const std::array<std::int16_t, 26>& ages = StandardAges());

    // The areas every character receives (Etiquette, tongues, Riding, Boating, Perception).
    bool AddCommonSkills();

    CTempDir m_dir;
    CSkill m_skills;
    CVoc m_vocations;
    CSpell m_spells;
    CMisc m_races;
};

} // namespace vantarrows::test
