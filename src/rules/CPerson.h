#pragma once
// The character being generated: one record that every generation screen
// fills in turn and the sheet writer prints. Texts are Latin-1 byte strings,
// as the table files hold them.

#include "core/CDice.h"
#include "core/Vocabulary.h"
#include "rules/CKSList.h"
#include "rules/CTraitKSList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vantarrows {

class CPerson {
public:
    // The dice are seeded by whoever makes them, once, before the character exists.
    explicit CPerson(CDice& dice);
    CPerson(const CPerson&) = delete;
    CPerson& operator=(const CPerson&) = delete;
    virtual ~CPerson() = default;

    // Rolls die(100) and sets m_sec by the SEC table; returns the roll.
    virtual int RollSec();
    // Rolls the eighteen attributes and places them by the fixed table.
    virtual void RollAttributes();
    // Pair sums, trait totals and the five derived values, in integers.
    virtual void ComputeDerived();
    // The age rule of a race: the attribute changes and the three age results
    // (K/S point percentage, roll adjustment, money factor) for an age, from
    // the race's 13 brackets (first and last age of each, in turn).
    virtual void ApplyAge(std::int16_t age, const std::array<std::int16_t, 26>& ages);
    // The Steep of a K/S area from one or two value names and an adjustment.
    virtual std::int16_t ComputeSteep(std::string_view first, std::string_view second,
                                      std::int16_t adjustment);
    virtual int Die(int n) { return m_dice->Die(n); }
    // Decides the heka practice from the vocation, the trait totals and the
    // craeft areas held, with one die(100); sets m_practice and returns the
    // outcome (-1 partial, 0 none, 1 Mage, 2 Priest, 3 Priest-Mage).
    virtual int DeterminePractice();
    virtual int ValueIndex(std::string_view name) const { return vantarrows::ValueIndex(name); }
    // One die(100) mapped by m_sec to a position 0 to 8 in the birth-rank list.
    virtual int RollBirthRank();
    // One die(100) mapped to a position in the subgroup list of race group
    // position 0 to 4; -1 for any other group (the die is rolled all the same).
    virtual int RollRaceSubgroup(int group);
    // Clears what a finished generation leaves behind (spell book, free texts, K/S lists).
    virtual void Reset();
    // A new empty record at the end of the spell book; it takes the room of
    // one a finished generation left (see Reset).
    CKSList& AddSpellBookRecord();
    // The Steeps that count specially for heka, the traits that generate heka
    // and the beings known with their truenames; rolls anew on every run.
    virtual void ComputeHekaAndBeings();

    std::int16_t Value(std::string_view name) const;
    CDice& Dice() { return *m_dice; }
    // Rolls with other dice from now on (a replaying pass over the character's
    // own, say); returns the dice rolled until now, to be put back.
    CDice& UseDice(CDice& dice);

    std::string m_name;
    std::string m_vocation;
    std::string m_vocTrait;
    std::string m_race;
    std::int16_t m_startSec = 0;
    std::int16_t m_sec = 0;
    std::array<CTraitKSList, 3> m_ks;
    std::int16_t m_joss = 0;
    std::array<std::int16_t, kValueCount> m_value{};
    std::int16_t m_mentalEL = 0;
    std::int16_t m_wl = 0;
    std::int16_t m_cl = 0;
    std::int16_t m_rl = 0;
    std::int16_t m_spiritualEL = 0;
    std::string m_sex;
    std::int16_t m_age = 0;
    std::int16_t m_practice = 0;
    std::string m_attract;
    std::string m_background;
    std::string m_conformity;
    std::string m_handedness;
    std::string m_interests;
    std::string m_personality;
    std::string m_political;
    std::string m_raceGroup;
    std::string m_raceSubgroup;
    std::string m_birthRank;
    std::string m_religion;
    std::string m_birthDate;
    std::string m_birthPlace;
    std::string m_complexion;
    std::string m_citizenship;
    std::string m_height;
    std::string m_weight;
    std::string m_build;
    std::string m_eyes;
    std::string m_hair;
    std::string m_quirk;
    std::string m_quote;
    std::string m_connections;
    std::uint32_t m_cash = 0;
    std::uint32_t m_dmi = 0;
    std::uint32_t m_bank = 0;
    std::uint32_t m_netWorth = 0;
    // One inner list per spell-list area: first (area, Steep), then (spell, level).
    std::vector<std::unique_ptr<CKSList>> m_spellBook;
    std::int16_t m_agePercent = 0;
    std::int16_t m_ageCategory = 0;
    float m_moneyFactor = 0.0f;
    std::int16_t m_dweomerSteep = 0;
    std::int16_t m_magicSteep = 0;
    std::int16_t m_priestSteep = 0;
    std::int16_t m_spiritMagicSteep = 0;
    std::int16_t m_occultSteep = 0;
    std::int16_t m_demonoSteep = 0;
    std::array<std::int16_t, 3> m_traitHeka{};
    std::array<std::int16_t, 5> m_netherKnown{};
    std::array<std::int16_t, 5> m_netherTruenames{};
    std::array<std::int16_t, 5> m_preterKnown{};
    std::array<std::int16_t, 5> m_preterTruenames{};

private:
    CDice* m_dice;
    // The spell book records Reset emptied, with their entries, for AddSpellBookRecord.
    std::vector<std::unique_ptr<CKSList>> m_keptBook;
};

} // namespace vantarrows
