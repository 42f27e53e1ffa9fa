/*
 * Composes the character sheet section by section from the person's values and lists, each piece
 * going through a CSheetStream that encodes it. Most sections only read the person; the heka
 * section also looks areas up in the K/S table, reports names it cannot find and leaves the table
 * on the last area it looked at. The sections share the output stream, and the order they are
 * called in is the order of the text. Both WriteSheet functions end in the same writer, which
 * makes its text in a string.
 */
#include "sheet/WriteSheet.h"

#include "core/CSkill.h"
#include "core/Vocabulary.h"
#include "sheet/CSheetStream.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace vantarrows {

namespace {

using Decimal = CSheetStream::Decimal;
using Padded = CSheetStream::Padded;

// The name of a value, as a template argument.
struct CValueName {
    // Runs only at compile time, and a name of more than 8 characters does not compile, since it
    // would be stored past the end of text.
    template <std::size_t N>
    consteval CValueName(const char (&name)[N]) : size(N - 1) {
        for (std::size_t i = 0; i + 1 < N; ++i)
            text[i] = name[i];
    }
    constexpr std::string_view View() const { return {text.data(), size}; }
    // Zero past the name, so that the same name always gives the same template argument.
    std::array<char, 8> text{};
    std::size_t size;
};

// A line of the statistics block as a template argument: its text holds
// three "%3d", found where it is compiled.
struct CStatisticsFormat {
    // Checked wholly at compile time: a line that is too long, or that holds fewer or more than
    // three "%3d", stops the build.
    template <std::size_t N>
    consteval CStatisticsFormat(const char (&format)[N]) : size(N - 1) {
        static_assert(N <= sizeof text);
        std::size_t found = 0;
        for (std::size_t i = 0; i + 1 < N; ++i) {
            text[i] = format[i];
            // The bound keeps all three characters of "%3d" before the closing zero of the
            // literal.
            if (i + 3 < N && format[i] == '%' && format[i + 1] == '3' && format[i + 2] == 'd')
                at[found++] = i;
        }
        if (found != at.size())
            throw "a statistics line holds three numbers";
    }
    // The text before number n (0 to 2), or after the last (n 3).
    constexpr std::string_view Part(std::size_t n) const {
        // Skips the three characters of the "%3d" before it: with the first one at offset 15, part
        // 0 is the text up to 15 and part 1 begins at 18.
        const std::size_t from = n == 0 ? 0 : at[n - 1] + 3;
        return {text.data() + from, (n < at.size() ? at[n] : size) - from};
    }
    std::array<char, 96> text{};
    std::size_t size;
    std::array<std::size_t, 3> at{};
};

// Letter case counts, and the part may stand anywhere in the name.
bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Places of the three lists in the person's m_ks; the heka rules also choose by them.
constexpr std::size_t kMentalList = 0;
constexpr std::size_t kPhysicalList = 1;
constexpr std::size_t kSpiritualList = 2;

// Made for one sheet and used once: writing the heka section changes m_dweomerSteep, so a second
// Write on the same object could give other figures. It holds references, so the person, the table
// and the reporter must outlive it.
class CSheetWriter {
public:
    // The type of out picks the CSheetStream constructor: a string gathers the pieces until Flush,
    // a stream gets each one as it comes.
    template <typename Out>
    CSheetWriter(CPerson& person, CSkill& skills, CReporter& reporter, Out& out)
        : m_person(person), m_skills(skills), m_reporter(reporter), m_out(out),
          m_dweomerSteep(person.m_dweomerSteep) {}

    void Write() {
        WriteIdentity();
        WriteStatistics();
        WriteGeneralInformation();
        WriteKnowledgeAndSkills();
        WriteHeka();
        WriteSpellBook();
        WriteKnownBeings();
        // Needed for a string: the pieces have only been gathered so far, and the stream's
        // destructor does not write them out.
        m_out.Flush();
    }

private:
    // Writes the pieces one after another, as one text.
    template <typename... Pieces>
    void Put(const Pieces&... pieces) {
        m_out.WriteAll(pieces...);
    }

    // The index is not checked here, so it must be a valid place in m_value.
    int Value(int index) const { return m_person.m_value[static_cast<std::size_t>(index)]; }
    // A value the sheet names, its place found once.
    template <CValueName name>
    int Value() const {
        // One static for each name used as template argument, so the lookup is done once and
        // serves later sheets too. A negative index makes the value 0.
        static const int index = ValueIndex(name.View());
        return index < 0 ? 0 : Value(index);
    }

    // One line of the statistics block, its three "%3d" filled in order.
    template <CStatisticsFormat format>
    void StatisticsLine(std::array<int, 3> values) {
        // Text and numbers alternate: four parts around three numbers, each right-aligned in at
        // least three places.
        Put(format.Part(0), Decimal{values[0], 3}, format.Part(1), Decimal{values[1], 3}, format.Part(2),
            Decimal{values[2], 3}, format.Part(3));
    }

    void WriteIdentity() {
        const CPerson& p = m_person;
        Put("\n\t\t\t    ORBISK: Vantarrows\n\n");
        Put("Name     : ", p.m_name, "\n");
        Put("Vocation : ", p.m_vocation);
        // Any other practice, 0 among them, adds nothing after the vocation.
        switch (p.m_practice) {
        case -1:
            Put(" (Partial Practice)");
            break;
        case 1:
            Put(" (Full Practice Mage)");
            break;
        case 2:
            Put(" (Full Practice Priest)");
            break;
        case 3:
            Put(" (Full Practice Mage-Priest)");
            break;
        default:
            break;
        }
        Put("\n");
        Put("SEC      : ", Decimal{p.m_startSec}, " (", Decimal{p.m_sec}, ")\n");
        Put("AP's     : 0\n");
        Put("Joss     : ", Decimal{p.m_joss}, "\n\n\n");
    }

    void WriteStatistics() {
        const CPerson& p = m_person;
        Put("\t\t\t\tSTATISTICS\n\n");
        StatisticsLine<"Mental         %3d             Physical        %3d         Spiritual       %3d\n">(
            {Value(kMental), Value(kPhysical), Value(kSpiritual)});
        // Written out piece by piece because it holds five numbers, three of them two places wide,
        // which a StatisticsLine cannot take.
        Put("EL             ", Decimal{p.m_mentalEL, 3}, "             WL ", Decimal{p.m_wl, 2},
            "  CL ", Decimal{p.m_cl, 2}, "  RL ", Decimal{p.m_rl, 2},
            "         EL              ", Decimal{p.m_spiritualEL, 3}, "\n");
        StatisticsLine<" Mnemonic      %3d              Muscular       %3d          Metaphysical   %3d\n">(
            {Value<"MM">(), Value<"PM">(), Value<"SM">()});
        StatisticsLine<"  MMCap        %3d               PMCap         %3d           SMCap         %3d\n">(
            {Value<"MMCap">(), Value<"PMCap">(), Value<"SMCap">()});
        StatisticsLine<"  MMPow        %3d               PMPow         %3d           SMPow         %3d\n">(
            {Value<"MMPow">(), Value<"PMPow">(), Value<"SMPow">()});
        StatisticsLine<"  MMSpd        %3d               PMSpd         %3d           SMSpd         %3d\n">(
            {Value<"MMSpd">(), Value<"PMSpd">(), Value<"SMSpd">()});
        StatisticsLine<" Reasoning     %3d              Neural         %3d          Psychic        %3d\n">(
            {Value<"MR">(), Value<"PN">(), Value<"SP">()});
        StatisticsLine<"  MRCap        %3d               PNCap         %3d           SPCap         %3d\n">(
            {Value<"MRCap">(), Value<"PNCap">(), Value<"SPCap">()});
        StatisticsLine<"  MRPow        %3d               PNPow         %3d           SPPow         %3d\n">(
            {Value<"MRPow">(), Value<"PNPow">(), Value<"SPPow">()});
        StatisticsLine<"  MRSpd        %3d               PNSpd         %3d           SPSpd         %3d\n">(
            {Value<"MRSpd">(), Value<"PNSpd">(), Value<"SPSpd">()});
    }

    void WriteGeneralInformation() {
        const CPerson& p = m_person;
        Put("\n\n\t\t\t    GENERAL INFORMATION\n\n");
        Put("\t\t\t   Physical Description:\n");
        // Padded cuts a long text as well as filling a short one, so the labels after it keep
        // their columns whatever the player entered.
        Put("Age: ", Decimal{p.m_age}, "\t\t\t  Attract: ", Padded{p.m_attract, 18},
            " Build: ", Padded{p.m_build, 18}, "\n");
        Put("Sex: ", Padded{p.m_sex, 20}, " Handedness: ", Padded{p.m_handedness, 15},
            " Eyes: ", Padded{p.m_eyes, 19}, "\n");
        Put("Race: ", Padded{p.m_race, 19}, " Height: ", Padded{p.m_height, 19},
            " Hair: ", Padded{p.m_hair, 19}, "\n");
        Put("Complexion: ", Padded{p.m_complexion, 13}, " Weight: ", p.m_weight, "\n\n");
        Put("\t\t\t   General Personality:\n");
        Put("Personality: ", p.m_personality, "\n");
        Put("Quirk: ", p.m_quirk, "\n");
        Put("Quote: ", p.m_quote, "\n\n");
        Put("\t\t\t\t  Background:\n");
        Put("Birth Date: ", Padded{p.m_birthDate, 13}, " Birth Place: ",
            Padded{p.m_birthPlace, 13}, " Birth Rank: ", Padded{p.m_birthRank, 13}, "\n");
        Put("Citizenship: ", Padded{p.m_citizenship, 12}, " Background: ", p.m_background,
            "\n");
        Put("Connections: ", p.m_connections, "\n\n");
        Put("\t\t\t\t    Finances:\n");
        // Money is unsigned 32-bit.
        Put("Net Worth: ", Decimal{p.m_netWorth}, "\n");
        Put("Bank Accounts: ", Decimal{p.m_bank}, "\n");
        Put("Cash on Hand: ", Decimal{p.m_cash}, "\n");
        // The form feed ends the page, so the K/S lists begin on a new one.
        Put("DMI: ", Decimal{p.m_dmi}, "\f");
    }

    // Three lists side by side, a row while any of them has an entry left.
    void ThreeColumns(const CKSList& mental, const CKSList& physical, const CKSList& spiritual) {
        // Each list is walked by its own iterator, since the three may differ in length.
        auto m = mental.begin();
        auto ph = physical.begin();
        auto s = spiritual.begin();
        const auto cell = [this](CKSList::Entries::const_iterator& at, const CKSList& list) {
            if (at == list.end()) {
                // As wide as a filled cell, 21 + 2 + 2 + 2 = 27 columns, so the lists to the right
                // stay in place once this one has run out.
                Put(Padded{"", 27});
                return;
            }
            // Two places are a minimum: a Steep of 100 takes three and moves the rest of the row
            // one column to the right.
            Put(Padded{(*at)->m_name, 21}, "  ", Decimal{(*at)->m_steep, 2}, "  ");
            ++at;
        };
        // Every pass moves each unfinished list on by one entry, so the number of rows is the
        // length of the longest list, and three empty lists write nothing.
        while (m != mental.end() || ph != physical.end() || s != spiritual.end()) {
            cell(m, mental);
            cell(ph, physical);
            if (s != spiritual.end()) {
                // The last column has no blanks after it; with Steeps of at most two digits a full
                // row is 27 + 27 + 24 = 78 columns.
                Put(Padded{(*s)->m_name, 20}, "  ", Decimal{(*s)->m_steep, 2}, "\n");
                ++s;
            } else {
                Put("\n");
            }
        }
    }

    void WriteKnowledgeAndSkills() {
        const auto& ks = m_person.m_ks;
        Put("\t\t\t\tKNOWLEDGE AND SKILLS\n\n");
        Put("   MENTAL K/S       STEEP     PHYSICAL K/S     STEEP     SPIRITUAL K/S   STEEP\n");
        ThreeColumns(ks[kMentalList], ks[kPhysicalList], ks[kSpiritualList]);
        Put("\n\n");
        // The special entries form a second block under the first, laid out by the same rules.
        ThreeColumns(ks[kMentalList].m_special, ks[kPhysicalList].m_special,
                     ks[kSpiritualList].m_special);
        Put("\f");
    }

    bool PracticeMage() const { return m_person.m_practice == 1 || m_person.m_practice == 3; }

    // The heka an entry of the given list yields; false when it yields none.
    bool Heka(std::size_t list, const CKSEntry& entry, long long& h) {
        // A record read from a snapshot is looked at where it is; the last one
        // looked at becomes current once the section is written. An area the
        // screens found already is not looked up again.
        const CSkillRecord* area = entry.KeptArea(m_skills);
        // A kept area is used without moving the table. Only the entry is remembered, and its
        // cursor is looked up once at the end of the section.
        if (area) {
            m_lastLookedAt = m_skills.None();
            m_lastKept = &entry;
        } else {
            const auto found = m_skills.FindEntry(entry.m_name);
            // An unknown name is reported and skipped; the area looked at before it remains the
            // last one.
            if (found == m_skills.None()) {
                m_reporter.Show(entry.m_name + " skill not found");
                return false;
            }
            // Must be cleared here, since WriteHeka prefers a kept entry to the cursor when it
            // chooses the last area.
            m_lastKept = nullptr;
            area = m_skills.Peek(found);
            if (area) {
                m_lastLookedAt = found;
            } else {
                // A record that cannot be read was reported by the table already.
                m_skills.MakeCurrent(found);
                // The record has just been made current, so nothing is left to do for it at the
                // end of the section.
                m_lastLookedAt = m_skills.None();
                if (!m_skills.LoadCurrent())
                    return false;
                // The table's own fields now hold the record, and they are good only until the
                // next record is loaded.
                area = &m_skills;
            }
        }
        // Tested after the lookup, so an area that yields no heka still counts as the last one
        // looked at.
        if (area->m_hekaGenerating == 0)
            return false;
        const CPerson& p = m_person;
        const long long s = entry.m_steep;
        const bool mage = PracticeMage();
        // Put off into a lambda so that ComputeSteep runs only for the areas whose rule needs it.
        const auto computed = [&] {
            return static_cast<long long>(
                m_person.ComputeSteep(area->m_hekaAttribute1, area->m_hekaAttribute2, entry.m_steep));
        };
        if (list == kMentalList) {
            // The first match decides: a name that holds both "Dweome" and "Magic" goes by the
            // Dweomer rule.
            if (Contains(entry.m_name, "Dweome")) {
                // The highest Dweomer area is the one the practice feeds; once it
                // is written, the Magic areas after it no longer defer to it.
                if (s == m_dweomerSteep) {
                    // Minus 1 matches no Steep of 0 or more, so a second Dweomer area of the same
                    // Steep gets the MMCap rule instead.
                    m_dweomerSteep = -1;
                    h = s + (mage ? Value(kMental) : Value<"MM">());
                } else {
                    h = s + Value<"MMCap">();
                }
            } else if (Contains(entry.m_name, "Magic")) {
                // The order of the list matters here. For a mage with m_dweomerSteep 50,
                // m_magicSteep 40 and MR 30, a Magic area of Steep 40 gives 40 + 30 = 70 before
                // the highest Dweomer area is written, and 400 + 30 = 430 after it.
                h = mage && m_dweomerSteep < p.m_magicSteep ? 10 * s + Value<"MR">()
                                                            : s + Value<"MR">();
            } else {
                h = computed();
            }
        } else if (list == kSpiritualList) {
            if (Contains(entry.m_name, "Priest")) {
                if (mage && p.m_priestSteep >= p.m_spiritMagicSteep)
                    h = 10 * s + Value(kSpiritual);
                else if (mage)
                    h = s + Value(kSpiritual);
                else
                    h = s + Value<"SM">();
            } else if (Contains(entry.m_name, "Religio")) {
                // The opposite of the test in the Priest branch, so for one character the tenfold
                // rule falls to Priest areas or to Religio areas, not to both; equal Steeps favour
                // Priest.
                h = mage && p.m_priestSteep < p.m_spiritMagicSteep ? 10 * s + Value<"SMPow">()
                                                                   : s + Value<"SMPow">();
            } else if (Contains(entry.m_name, "Yoga")) {
                // Twice the Steep with no attribute added: 25 gives 50.
                h = 2 * s;
            } else {
                h = computed();
            }
        } else {
            // The physical list has no rules by name.
            h = computed();
        }
        // Every path to here has set h; where false is returned h keeps its old value, so the
        // caller must not use it.
        return true;
    }

    void WriteHeka() {
        const CPerson& p = m_person;
        const auto& ks = p.m_ks;
        long long total = 0;
        Put("\t\t\tHEKA GENERATED BY AREA\n\n");
        Put("\t\tAREA\t\t\t      HEKA\t\tSPECIAL\n");
        // m_traitHeka only says whether the trait counts; the amount shown and added is the
        // trait's value.
        if (p.m_traitHeka[0] != 0) {
            Put("Mental Trait                                   ", Decimal{Value(kMental)}, "\n");
            total += Value(kMental);
        }
        if (p.m_traitHeka[1] != 0) {
            Put("Physical Trait                                 ", Decimal{Value(kPhysical)},
                "\n");
            total += Value(kPhysical);
        }
        if (p.m_traitHeka[2] != 0) {
            Put("Spiritual Trait                                ", Decimal{Value(kSpiritual)},
                "\n");
            total += Value(kSpiritual);
        }
        Put("\n");
        // Shared by the three loops, and read only after Heka has returned true.
        long long h = 0;
        for (const auto& entry : ks[kMentalList]) {
            if (!Heka(kMentalList, *entry, h))
                continue;
            Put(Padded{entry->m_name, 45}, "  ", Decimal{h});
            // The two literals differ in length, so the choice between them is a plain char
            // pointer, which would fit the string_view and the string overloads of the stream
            // equally; naming string_view settles it.
            Put(std::string_view(Contains(entry->m_name, "Astron") ? "\tFor Astrology only.\n" : "\n"));
            // Heka marked as for one use only is still part of the total.
            total += h;
        }
        Put("\n");
        for (const auto& entry : ks[kPhysicalList]) {
            if (!Heka(kPhysicalList, *entry, h))
                continue;
            Put(Padded{entry->m_name, 45}, "  ", Decimal{h}, "\n");
            total += h;
        }
        Put("\n");
        for (const auto& entry : ks[kSpiritualList]) {
            if (!Heka(kSpiritualList, *entry, h))
                continue;
            Put(Padded{entry->m_name, 45}, "  ", Decimal{h});
            const bool song =
                Contains(entry->m_name, "Musical") || Contains(entry->m_name, "Poetry");
            Put(std::string_view(song ? "\tFor Spellsongs only.\n" : "\n"));
            total += h;
        }
        Put("\nTOTAL HEKA                                     ", Decimal{total}, "\n\f");
        // Every area looked up has been current in turn; the last one stays so.
        const CSkill::Cursor last = m_lastKept ? m_skills.FindEntry(m_lastKept->m_name) : m_lastLookedAt;
        // None leaves the table where it is, as when no area was found or when Heka itself made
        // the last one current.
        if (last != m_skills.None()) {
            m_skills.MakeCurrent(last);
            m_skills.LoadCurrent();
        }
    }

    void WriteSpellBook() {
        // Each inner list gets a page of its own, and an empty one still gets its headings and
        // form feed.
        for (const auto& inner : m_person.m_spellBook) {
            Put("\t\t\t\tSPELL BOOK\n\n");
            auto entry = inner->begin();
            if (entry != inner->end()) {
                // The first entry is the spell-list area and its Steep.
                Put("\t\t", (*entry)->m_name, "\tSTEEP:  ", Decimal{(*entry)->m_steep}, "\n\n");
                // Moves past the area so that the loop below prints only the spells.
                ++entry;
            }
            Put("SPELL NAME                              LEVEL PAGE  NOTES                K  R  "
                "S\n");
            // A spell's level is held in m_steep, the field that holds the Steep in the first
            // entry.
            for (; entry != inner->end(); ++entry)
                Put(Padded{(*entry)->m_name, 40}, "  ", Decimal{(*entry)->m_steep}, "\n");
            Put("\f");
        }
    }

    // The label brings its own tabs to reach the number column, and the caller chooses the line
    // end, so that a block can close with blank lines.
    void BeingLine(std::string_view label, std::int16_t known, std::int16_t truenames,
                   std::string_view end) {
        Put(label, Decimal{known}, "\t\t", Decimal{truenames}, end);
    }

    void WriteKnownBeings() {
        const CPerson& p = m_person;
        // With neither Steep there is no page at all, not even a form feed, and the sheet ends
        // with the page before.
        if (p.m_occultSteep == 0 && p.m_demonoSteep == 0)
            return;
        Put("\t\t\t\tKNOWN BEINGS\n");
        Put("\tBEING\t\t\t      # KNOWN\t\t  # TRUENAMES\n\n");
        if (p.m_occultSteep != 0) {
            static constexpr std::array<std::string_view, 5> labels = {
                "Minor Netherbeing\t\t\t", "Medial Netherbeing\t\t\t", "Major Netherbeing\t\t\t",
                "Greater Being\t\t\t\t", "Entital Being\t\t\t\t"};
            // One index serves the label and both counts, so the labels must stay in the order of
            // the person's arrays. The last line ends in three line feeds, which leaves two blank
            // lines before the next block.
            for (std::size_t c = 0; c < labels.size(); ++c)
                BeingLine(labels[c], p.m_netherKnown[c], p.m_netherTruenames[c],
                          c + 1 < labels.size() ? "\n" : "\n\n\n");
        }
        if (p.m_demonoSteep != 0) {
            static constexpr std::array<std::string_view, 5> labels = {
                "Minor Preternatural Being\t\t", "Medial Preternatural Being\t\t",
                "Major Preternatural Being\t\t", "Greater Preternatural Being\t\t",
                "Entital Being\t\t\t\t"};
            for (std::size_t c = 0; c < labels.size(); ++c)
                BeingLine(labels[c], p.m_preterKnown[c], p.m_preterTruenames[c], "\n");
        }
        Put("\f");
    }

    CPerson& m_person;
    CSkill& m_skills;
    // Set from m_skills, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    CSkill::Cursor m_lastLookedAt = m_skills.None();
    // Or the entry whose area was the last looked at, when it was kept.
    const CKSEntry* m_lastKept = nullptr;
    CReporter& m_reporter;
    CSheetStream m_out;
    // The sheet's own copy: the rule changes it while the heka section is
    // written, and the character must come out of every sheet as it went in.
    std::int16_t m_dweomerSteep;
};

} // namespace

void WriteSheet(CPerson& person, CSkill& skills, CReporter& reporter, std::ostream& out) {
    // Composed whole first: one write to the stream instead of one a piece.
    std::string text;
    // The text is encoded already when it comes back, so it goes out as it is; a failed write
    // shows in the state of out.
    WriteSheet(person, skills, reporter, text);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Adds to the end of out and keeps what it held. The writer lives only for this statement, and its
// stream then hands its text room on to the next sheet of the thread.
void WriteSheet(CPerson& person, CSkill& skills, CReporter& reporter, std::string& out) {
    CSheetWriter(person, skills, reporter, out).Write();
}

} // namespace vantarrows
