/*
 * Lets the age be changed freely while three trait bonuses are handed out, by rebuilding the
 * character from a snapshot each time. ApplyAgeField is the centre: it reads the age, restores the
 * snapshot, applies the age rule and refreshes what is shown. Bonuses are added to the snapshot as
 * well, so they survive the rebuild. Continue is refused until three bonuses are taken, and only
 * then is the age itself stored.
 */
#include "screens/CAgeModel.h"

#include "core/CMisc.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CPrompter.h"

#include <string_view>

namespace vantarrows {

CAgeModel::CAgeModel(CGenerationContext& context) : m_context(context) {
    CMisc& races = m_context.races;
    const std::string race = m_context.vocations.m_race;
    m_ready = false;
    m_pickCount = 0;
    races.Open();
    races.m_cursor = races.FindEntry(race);
    if (races.HasCurrent())
        m_ready = races.LoadCurrent(); // a failed read has been reported by the table
    else
        m_context.prompter.Show("Cannot find race in miscellaneous tables");
    // Keeps the outcome of the race lookup, because m_ready is reset below and from then on means
    // that all three bonuses are taken.
    m_raceFound = m_ready;
    // Must be taken before the first ApplyAgeField call, or the proposed age's effects would
    // become part of every later age.
    m_snapshot = BlockOf(m_context.person);
    m_shown = m_snapshot;
    // The middle of the fourth bracket.
    m_age = static_cast<std::int16_t>((races.m_ages[6] + races.m_ages[7]) / 2);

    if (!m_ready) {
        EndCancel();
        return;
    }
    m_ready = false;
    static constexpr std::string_view captions[3] = {"MMCAPMMPOWMMSPDMRCAPMRPOWMRSPD",
                                                     "PMCAPPMPOWPMSPDPNCAPPNPOWPNSPD",
                                                     "SMCAPSMPOWSMSPDSPCAPSPPOWSPSPD"};
    const int slot = TraitSlot(m_context.vocations.m_trait);
    // Each trait owns six values in a row: slot 1 starts at 6, so its buttons raise values 6 to
    // 11.
    m_traitOffset = 6 * slot;
    for (std::size_t k = 0; k < kBonusCount; ++k) {
        // Captions are packed five characters each: k = 2 in slot 0 takes characters 10 to 14,
        // "MMSPD".
        m_bonusCaption[k] = std::string(captions[static_cast<std::size_t>(slot)].substr(5 * k, 5));
        m_bonusEnabled[k] = true;
    }
    ApplyAgeField({});
}

std::int16_t CAgeModel::AgeMin() const {
    return m_context.races.m_ages[0];
}
std::int16_t CAgeModel::AgeMax() const {
    return m_context.races.m_ages[25];
}

void CAgeModel::SetJournalFields(const CJournalFields& fields) {
    if (fields.numbers.size() == 1)
        m_age = static_cast<std::int16_t>(fields.numbers[0]);
}

void CAgeModel::Record(const char* event, std::initializer_list<std::int64_t> args) {
    m_event = Journaling(m_context) ? RecordEvent(*this, m_context, event, args, JournalFields())
                                    : CGenerationJournal::kNone;
}

bool CAgeModel::Read(const FieldReader& read) {
    // Without a reader, the age already in m_age is checked against the race's range.
    const bool ok = read ? read() : CheckRange(m_context.prompter, m_age, AgeMin(), AgeMax());
    if (Journaling(m_context))
        NoteRead(m_context, m_event, JournalFields(), ok);
    return ok;
}

bool CAgeModel::ApplyAgeField(const FieldReader& read) {
    if (!Read(read))
        return false;
    CPerson& person = m_context.person;
    // Undoes the previous age first: after 20 and then 60, only the effects of 60 remain.
    SetBlock(person, m_snapshot);
    person.ApplyAge(m_age, m_context.races.m_ages);
    m_shown = BlockOf(person);
    return true;
}

void CAgeModel::OnAgeLostFocus(const FieldReader& read) {
    Record("AgeLostFocus");
    if (!Ended())
        ApplyAgeField(read);
}

void CAgeModel::OnBonus(int k) {
    Record("Bonus", {k});
    if (Ended() || k < 0 || k >= kBonusCount || !m_bonusEnabled[static_cast<std::size_t>(k)])
        return;
    CPerson& person = m_context.person;
    const auto i = static_cast<std::size_t>(m_traitOffset + k);
    // Raised on the character directly so the bonus holds even if the age is refused below; when
    // it is accepted, the restored snapshot replaces this value, so the bonus counts once.
    person.m_value[i] = static_cast<std::int16_t>(person.m_value[i] + 1);
    person.ComputeDerived();
    m_shown = BlockOf(person);
    // The bonus goes into the snapshot too, so every later age keeps it.
    m_snapshot[i] = static_cast<std::int16_t>(m_snapshot[i] + 1);
    // The field shows the screen's age again, so it is that age that is applied.
    ApplyAgeField({});
    // A used button stays off, which is what sends the three bonuses to different attributes.
    m_bonusEnabled[static_cast<std::size_t>(k)] = false;
    if (++m_pickCount == 3)
        CompleteBonuses();
}

void CAgeModel::CompleteBonuses() {
    m_ready = true;
    m_bonusEnabled.fill(false);
}

void CAgeModel::OnContinue(const FieldReader& read) {
    Record("Continue");
    if (Ended())
        return;
    if (!m_ready) {
        m_context.prompter.Show("Please pick trait bonuses");
        return;
    }
    // The age stored is the age whose effects the character carries, even
    // when it was typed and Enter pressed without leaving the field.
    if (!ApplyAgeField(read))
        return;
    m_context.person.m_age = m_age;
    EndOk();
}

} // namespace vantarrows
