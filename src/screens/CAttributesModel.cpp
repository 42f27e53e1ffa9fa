/*
 * Keeps the fields on screen, the character and the vocation list in step while SEC and attributes
 * are rolled, typed or swapped. Edits go from m_shown into the character, derived values are
 * recomputed, and Refresh copies the whole block back. A new SEC refills the vocation list and
 * drops the selection. Continue checks the fields, loads the chosen vocation's record, copies it
 * into the character and runs the generation chain.
 */
#include "screens/CAttributesModel.h"

#include "rules/CPerson.h"
#include "screens/CGenerationChain.h"
#include "screens/CPrompter.h"

namespace vantarrows {

CAttributesModel::CAttributesModel(CGenerationContext& context, CScreenRunner& runner)
    : m_context(context), m_runner(runner) {
    m_shown.fill(10);
    // The table must be open before RollSec, which fills the vocation list from it.
    m_context.vocations.Open();
    RollSec();
    RollAttributes();
    m_male = true;
}

CJournalFields CAttributesModel::JournalFields() const {
    CJournalFields fields;
    // SetJournalFields depends on this order: the SEC, the attributes by value index, then the sex
    // as 1 or 0.
    fields.numbers.push_back(m_sec);
    for (int i = 0; i < kAttributeCount; ++i)
        fields.numbers.push_back(m_shown[static_cast<std::size_t>(i)]);
    fields.numbers.push_back(m_male ? 1 : 0);
    fields.texts.push_back(m_selectedVocation);
    return fields;
}

void CAttributesModel::SetJournalFields(const CJournalFields& fields) {
    // A record of any other shape is ignored whole, so the fields are never partly replaced.
    if (fields.numbers.size() != static_cast<std::size_t>(kAttributeCount) + 2 ||
        fields.texts.size() != 1)
        return;
    m_sec = static_cast<std::int16_t>(fields.numbers[0]);
    for (int i = 0; i < kAttributeCount; ++i)
        m_shown[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(fields.numbers[static_cast<std::size_t>(i) + 1]);
    m_male = fields.numbers.back() != 0;
    m_selectedVocation = fields.texts[0];
}

void CAttributesModel::Record(const char* event, std::initializer_list<std::int64_t> args) {
    m_event = Journaling(m_context) ? RecordEvent(*this, m_context, event, args, JournalFields())
                                    : CGenerationJournal::kNone;
}

int CAttributesModel::AttributeMax(int valueIndex) const {
    // Values come in threes led by the Cap: index 3 is a Cap and may reach 40, while index 4 is
    // bounded by whatever m_shown[3] holds.
    if (valueIndex % 3 == 0)
        return kCapMax;
    return m_shown[static_cast<std::size_t>(valueIndex - valueIndex % 3)];
}

bool CAttributesModel::CheckFields() {
    CPrompter& prompter = m_context.prompter;
    // Checking stops at the first refused field. In the loop below a Cap is passed before it
    // serves as the bound for its Pow and Spd.
    if (!CheckRange(prompter, m_sec, kSecMin, kSecMax))
        return false;
    // MM, MR, PM, PN, SM, SP: each pair's Cap, then its Pow and Spd under that Cap.
    for (int i = 0; i < kAttributeCount; ++i)
        if (!CheckRange(prompter, m_shown[static_cast<std::size_t>(i)], kAttributeMin,
                        AttributeMax(i)))
            return false;
    return true;
}

bool CAttributesModel::Read(const FieldReader& read) {
    const bool ok = read ? read() : CheckFields();
    if (Journaling(m_context))
        NoteRead(m_context, m_event, JournalFields(), ok);
    return ok;
}

void CAttributesModel::Refresh() {
    m_shown = BlockOf(m_context.person);
}

int CAttributesModel::Total() const {
    return m_shown[kMental] + m_shown[kPhysical] + m_shown[kSpiritual];
}

void CAttributesModel::ClearVocationShown() {
    m_vocationName.clear();
    m_traitWord.clear();
}

void CAttributesModel::FillVocations() {
    // The vocations that fit, in the order of the whole list.
    m_vocations.Assign(m_context.cache.VocationsFor(m_context.vocations, m_sec));
    // Row numbers belong to the old list, so the choice is dropped and Continue is refused until a
    // vocation is picked again.
    m_selectedRow = -1;
    m_selectedVocation.clear();
}

void CAttributesModel::OnSecButton() {
    Record("SecButton");
    RollSec();
}

void CAttributesModel::RollSec() {
    m_context.person.RollSec();
    m_sec = m_context.person.m_sec;
    ClearVocationShown();
    FillVocations();
}

void CAttributesModel::OnSecLostFocus(const FieldReader& read) {
    Record("SecLostFocus");
    // The list is refilled whether or not the reading passed, from m_sec as it then stands.
    Read(read);
    ClearVocationShown();
    FillVocations();
}

void CAttributesModel::OnReRoll() {
    Record("ReRoll");
    RollAttributes();
}

void CAttributesModel::RollAttributes() {
    m_context.person.RollAttributes();
    m_context.person.ComputeDerived();
    // A marked attribute is forgotten, since its value has just been replaced.
    m_pendingSwap = -1;
    Refresh();
}

void CAttributesModel::OnAttributeLostFocus(int valueIndex, const FieldReader& read) {
    Record("AttributeLostFocus", {valueIndex});
    if (valueIndex < 0 || valueIndex >= kAttributeCount)
        return;
    Read(read);
    const auto i = static_cast<std::size_t>(valueIndex);
    // Stored before Refresh, which overwrites every shown field from the character and would
    // otherwise lose the typed value.
    m_context.person.m_value[i] = m_shown[i];
    m_context.person.ComputeDerived();
    Refresh();
}

void CAttributesModel::OnAttributeButton(int valueIndex) {
    Record("AttributeButton", {valueIndex});
    if (valueIndex < 0 || valueIndex >= kAttributeCount)
        return;
    // Clicking 0 and then 4 exchanges those two; clicking the same button twice changes no value
    // and clears the mark.
    if (m_pendingSwap == -1) {
        m_pendingSwap = valueIndex;
        return;
    }
    // The swap leaves Cap over Pow and Spd unchecked; the next reading of
    // the fields reports a pair it broke.
    const auto i = static_cast<std::size_t>(valueIndex);
    const auto j = static_cast<std::size_t>(m_pendingSwap);
    CPerson& person = m_context.person;
    // Both sides are read from m_shown, which stays unchanged until Refresh, so no temporary is
    // needed.
    person.m_value[j] = m_shown[i];
    person.m_value[i] = m_shown[j];
    person.ComputeDerived();
    Refresh();
    m_pendingSwap = -1;
}

void CAttributesModel::OnVocationSelected(int row, const FieldReader& read) {
    Record("VocationSelected", {row});
    m_selectedRow = (row >= 0 && static_cast<std::size_t>(row) < m_vocations.Size()) ? row : -1;
    m_selectedVocation = m_selectedRow < 0
                             ? std::string()
                             : m_vocations[static_cast<std::size_t>(m_selectedRow)].text;
    // Comes after the selection is set, so that the fields noted for this event include the
    // vocation just picked.
    Read(read);
    m_vocationName = m_selectedVocation;
    CVoc& vocations = m_context.vocations;
    vocations.m_cursor = vocations.FindEntry(m_selectedVocation);
    if (!vocations.HasCurrent()) {
        m_context.prompter.Show("Cannot find Vocation");
        return;
    }
    // The trait comes from the index entry under the cursor, so the full record is not loaded
    // until Continue.
    m_traitWord = std::string(TraitWord(vocations.m_cursor->m_trait));
}

void CAttributesModel::OnContinue(const FieldReader& read) {
    Record("Continue");
    if (!Read(read))
        return;
    CPrompter& prompter = m_context.prompter;
    if (m_selectedVocation.empty()) {
        prompter.Show("No vocation is picked");
        return;
    }
    CVoc& vocations = m_context.vocations;
    // The vocation of the name chosen; its record must be readable to go on.
    vocations.m_cursor = vocations.FindEntry(m_selectedVocation);
    if (!vocations.HasCurrent()) {
        prompter.Show("Cannot find Vocation");
        return;
    }
    // The copies below use the loaded record's fields, so a failed load returns before the
    // character is touched and leaves the screen open.
    if (!vocations.LoadCurrent())
        return;

    CPerson& person = m_context.person;
    // These must be in place before the chain runs: the money rolls, for one, pick their row by
    // m_startSec.
    person.m_vocation = vocations.m_name;
    person.m_vocTrait = std::string(TraitWord(vocations.m_trait));
    person.m_race = vocations.m_race;
    person.m_startSec = vocations.m_secStart;
    person.m_sex = m_male ? "Male" : "Female";

    CGenerationChain(m_context, m_runner).Run();
    // The screen ends with OK once the chain returns; no result of the chain is looked at.
    EndOk();
}

void CAttributesModel::OnOk(const FieldReader& read) {
    Record("Ok");
    if (Read(read))
        EndOk();
}

} // namespace vantarrows
