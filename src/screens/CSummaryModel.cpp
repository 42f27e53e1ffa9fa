#include "screens/CSummaryModel.h"

#include "core/CSkill.h"
#include "rules/CPerson.h"
#include "screens/CPrompter.h"
#include "screens/CScreenRunner.h"
#include "screens/CSpellPickModel.h"
#include "screens/DiscardCharacter.h"
#include "screens/SheetFile.h"

namespace vantarrows {

std::string CSummaryModel::ComposeRace(const std::string& group, const std::string& subgroup) {
    return group + ", " + subgroup;
}

std::string CSummaryModel::ComposePersonality(const std::string& personality, const std::string& religion,
                                              const std::string& conformity) {
    return personality + ".  " + religion + ".  " + conformity + ".";
}

CSummaryModel::CSummaryModel(CGenerationContext& context, CScreenRunner& runner, CFileOpener& opener)
    : m_context(context), m_runner(runner), m_opener(opener), m_sheetDice(context.person.Dice()) {
    CPerson& person = context.person;
    person.ComputeHekaAndBeings();
    m_raceText = ComposeRace(person.m_raceGroup, person.m_raceSubgroup);
    m_generalPersonality = ComposePersonality(person.m_personality, person.m_religion, person.m_conformity);
}

std::string& CSummaryModel::Edit(ESummaryEdit edit) {
    CPerson& p = m_context.person;
    switch (edit) {
    case ESummaryEdit::Complexion: return p.m_complexion;
    case ESummaryEdit::Height: return p.m_height;
    case ESummaryEdit::Weight: return p.m_weight;
    case ESummaryEdit::Build: return p.m_build;
    case ESummaryEdit::Eyes: return p.m_eyes;
    case ESummaryEdit::Hair: return p.m_hair;
    case ESummaryEdit::BirthDate: return p.m_birthDate;
    case ESummaryEdit::BirthPlace: return p.m_birthPlace;
    case ESummaryEdit::Citizenship: return p.m_citizenship;
    case ESummaryEdit::Background: return p.m_background;
    case ESummaryEdit::Connections: return p.m_connections;
    case ESummaryEdit::GeneralPersonality: return m_generalPersonality;
    case ESummaryEdit::Quirks: return p.m_quirk;
    case ESummaryEdit::Quote: return p.m_quote;
    }
    return m_generalPersonality;
}

const std::string& CSummaryModel::Edit(ESummaryEdit edit) const {
    return const_cast<CSummaryModel*>(this)->Edit(edit);
}

std::int16_t CSummaryModel::Age() const { return m_context.person.m_age; }
const std::string& CSummaryModel::Sex() const { return m_context.person.m_sex; }
const std::string& CSummaryModel::Attractiveness() const { return m_context.person.m_attract; }
const std::string& CSummaryModel::Handedness() const { return m_context.person.m_handedness; }
const std::string& CSummaryModel::BirthRank() const { return m_context.person.m_birthRank; }

bool CSummaryModel::OnWriteFile(const std::filesystem::path& chosen) {
    if (Ended())
        return false;
    CPerson& person = m_context.person;
    person.m_personality = m_generalPersonality;
    person.m_race = m_raceText;
    if (chosen.empty())
        return false;
    m_context.skills.Open();
    m_sheetDice.Rewind();
    CDice& own = person.UseDice(m_sheetDice);
    const std::string failure = WriteSheetFile(person, m_context.skills, m_context.prompter, chosen, m_opener);
    person.UseDice(own);
    if (failure.empty()) {
        m_sheetWritten = true;
        m_writtenText = "The character sheet was written to " + PathForMessage(chosen) + ".";
        return true;
    }
    m_context.prompter.Show("The character sheet could not be written to " + PathForMessage(chosen) + ":\n" +
                            failure + ".\nA file already there was left as it was.");
    return false;
}

void CSummaryModel::OnSpells() {
    if (Ended() || !m_spellsEnabled)
        return;
    // Spells are picked once, whatever the picking screen ends with.
    m_spellsEnabled = false;
    CSpellPickModel pick(m_context);
    if (!pick.Ended())
        m_runner.Run(pick);
}

void CSummaryModel::OnMainMenu() {
    if (Ended())
        return;
    if (!m_sheetWritten && !AskDiscardCharacter(m_context.prompter))
        return;
    m_context.person.Reset();
    EndCancel();
}

} // namespace vantarrows
