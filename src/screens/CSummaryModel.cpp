/*
 * Shows the summary of a finished character and turns it into sheets, previews, a spell picking
 * run or a return to the main menu. Edits go through references straight into the person, while
 * the race text and general personality stay in the screen until StoreComposedTexts copies them
 * over. Writing and previewing follow one path: record the event, store those texts, then compose
 * the sheet with the screen's own dice. Once the screen has ended, the player's actions and the
 * replay calls do nothing.
 */
#include "screens/CSummaryModel.h"

#include "core/CSkill.h"
#include "rules/CPerson.h"
#include "screens/CPrompter.h"
#include "screens/CScreenRunner.h"
#include "screens/CSpellPickModel.h"
#include "screens/DiscardCharacter.h"
#include "screens/CGenerationJournal.h"
#include "screens/SheetFile.h"
#include "sheet/WriteSheet.h"

#include <sstream>

namespace vantarrows {

std::string CSummaryModel::ComposeRace(const std::string& group, const std::string& subgroup) {
    return group + ", " + subgroup;
}

std::string CSummaryModel::ComposePersonality(const std::string& personality, const std::string& religion,
                                              const std::string& conformity) {
    // Made at its length at once.
    std::string text;
    // The 7 is the punctuation: two separators of three characters each and the closing full stop.
    // "Calm", "None" and "Loose" give "Calm.  None.  Loose.", 13 + 7 = 20 characters.
    text.reserve(personality.size() + religion.size() + conformity.size() + 7);
    text.append(personality).append(".  ").append(religion).append(".  ").append(conformity) += '.';
    return text;
}

// The heka step changes the person at once, but the two composed texts do not: m_race and
// m_personality keep their old values until a write or preview stores them.
CSummaryModel::CSummaryModel(CGenerationContext& context, CScreenRunner& runner, CFileOpener& opener)
    : m_context(context), m_runner(runner), m_opener(opener), m_sheetDice(context.person.Dice()) {
    CPerson& person = context.person;
    person.ComputeHekaAndBeings();
    m_raceText = ComposeRace(person.m_raceGroup, person.m_raceSubgroup);
    m_generalPersonality = ComposePersonality(person.m_personality, person.m_religion, person.m_conformity);
}

// Here m_race and m_personality are taken as finished texts. Composing them again would add the
// religion and conformity to the personality a second time.
CSummaryModel::CSummaryModel(CGenerationContext& context, CScreenRunner& runner, CReopened reopened,
                             CFileOpener& opener)
    : m_context(context), m_runner(runner), m_opener(opener), m_sheetDice(context.person.Dice()) {
    const CPerson& person = context.person;
    m_sheetDice.Load(std::move(reopened.sheetRolls));
    m_raceText = person.m_race;
    m_generalPersonality = person.m_personality;
    m_spellsEnabled = person.m_spellBook.empty();
}

// The caller may write through the result, so for all boxes but GeneralPersonality the character
// changes immediately.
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
    // Reached only by a value outside the enumerators, since each of them returns above; it gives
    // such a value a valid reference.
    return m_generalPersonality;
}

const std::string& CSummaryModel::Edit(ESummaryEdit edit) const {
    // The cast is sound because the other overload only selects a string and changes nothing; the
    // result is const again for the caller.
    return const_cast<CSummaryModel*>(this)->Edit(edit);
}

std::int16_t CSummaryModel::Age() const { return m_context.person.m_age; }
const std::string& CSummaryModel::Sex() const { return m_context.person.m_sex; }
const std::string& CSummaryModel::Attractiveness() const { return m_context.person.m_attract; }
const std::string& CSummaryModel::Handedness() const { return m_context.person.m_handedness; }
const std::string& CSummaryModel::BirthRank() const { return m_context.person.m_birthRank; }

const CWriterList& CSummaryModel::Writers() const {
    return m_context.writers != nullptr ? *m_context.writers : PlainSheetOnly();
}

const std::string& CSummaryModel::CharacterName() const { return m_context.person.m_name; }

// Can be repeated without harm: it copies from the screen's own texts, never from the fields it
// overwrites.
void CSummaryModel::StoreComposedTexts() {
    CPerson& person = m_context.person;
    person.m_personality = m_generalPersonality;
    person.m_race = m_raceText;
}

std::optional<std::string> CSummaryModel::ComposeSheet() {
    // The sheet rolls the first time it is composed; the record says when.
    RecordEvent(*this, m_context, "ComposeSheet");
    CPerson& person = m_context.person;
    m_context.skills.Open();
    // Rewinding first makes each sheet start from the same first roll. The person's own dice are
    // put back after writing, so later rolls do not come from the sheet's.
    m_sheetDice.Rewind();
    CDice& own = person.UseDice(m_sheetDice);
    std::string sheet;
    WriteSheet(person, m_context.skills, m_context.prompter, sheet);
    person.UseDice(own);
    return sheet;
}

void CSummaryModel::ReplayWriteFile() {
    if (!Ended())
        StoreComposedTexts();
}

void CSummaryModel::ReplayPreview() {
    if (!Ended())
        StoreComposedTexts();
}

void CSummaryModel::ReplayComposeSheet() {
    if (!Ended())
        ComposeSheet();
}

bool CSummaryModel::OnWriteFile(const std::filesystem::path& chosen, std::size_t format) {
    if (Ended())
        return false;
    // An empty path skips the writers but still stores the composed texts, so cancelling the save
    // dialog changes the character too. The event carries 0 here and 1 for a real write.
    if (!chosen.empty())
        return OnWriteFiles({CFileTarget{chosen, format}}).front();
    RecordEvent(*this, m_context, "WriteFile", {0});
    StoreComposedTexts();
    return false;
}

std::vector<bool> CSummaryModel::OnWriteFiles(const std::vector<CFileTarget>& targets) {
    std::vector<bool> written = OnWriteWith([&](CWriteJob& job) {
        const CWriterList& writers = Writers();
        std::vector<CStored> stored;
        for (const CFileTarget& target : targets) {
            // An index past the offered formats becomes a failure entry instead of an access out
            // of range. Its name stays "character sheet", and the loop in OnWriteWith shows the
            // reason.
            if (target.format < writers.Size())
                stored.push_back({target.path, writers[target.format].Write(job, target.path, m_opener),
                                  writers[target.format].What()});
            else
                stored.push_back({target.path, "that file format is not offered"});
        }
        return stored;
    });
    // OnWriteWith gives an empty list when the screen has ended; padding with false keeps one
    // result per target.
    written.resize(targets.size(), false);
    return written;
}

std::vector<bool> CSummaryModel::OnWriteWith(const Store& store) {
    if (Ended())
        return {};
    RecordEvent(*this, m_context, "WriteFile", {1});
    StoreComposedTexts();
    // One sheet for every format, so its messages are shown once.
    CWriteJob job(m_context.person, [this] { return ComposeSheet(); },
                  CWriteRecord{&m_sheetDice, m_context.journal, m_context.skills.Folder()});
    const std::vector<CStored> stored = store(job);
    std::vector<bool> written(stored.size(), false);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // An entry without a path stays false and shows no message, even if its failure text is
        // empty.
        if (stored[i].path.empty())
            continue;
        if (stored[i].failure.empty()) {
            written[i] = true;
            // One success is enough for OnMainMenu to leave without asking, and nothing clears the
            // flag. If the second of three files fails, the result is true, false, true and
            // m_writtenText names the third.
            m_sheetWritten = true;
            m_writtenText = "The " + stored[i].what + " was written to " + PathForMessage(stored[i].path) + ".";
            continue;
        }
        m_context.prompter.Show("The " + stored[i].what + " could not be written to " + PathForMessage(stored[i].path) +
                                ":\n" + stored[i].failure + ".\nA file already there was left as it was.");
    }
    return written;
}

std::optional<std::vector<CSheetPage>> CSummaryModel::OnPreview() {
    if (Ended())
        return std::nullopt;
    RecordEvent(*this, m_context, "Preview");
    StoreComposedTexts();
    const std::optional<std::string> sheet = ComposeSheet();
    if (!sheet)
        return std::nullopt;
    return SplitSheetPages(*sheet);
}

void CSummaryModel::OnSpells() {
    if (Ended() || !m_spellsEnabled)
        return;
    RecordEvent(*this, m_context, "Spells");
    // Spells are picked once, whatever the picking screen ends with.
    m_spellsEnabled = false;
    // The picking screen may end inside its constructor when there is no spell list to show, so it
    // is run only if still open.
    CSpellPickModel pick(m_context);
    if (!pick.Ended())
        m_runner.Run(pick);
}

void CSummaryModel::OnMainMenu() {
    if (Ended())
        return;
    RecordEvent(*this, m_context, "MainMenu");
    // A refusal leaves the character and the screen as they were, though the event is already
    // recorded. A preview does not count as a written sheet, so the question still comes after
    // one.
    if (!m_sheetWritten && !AskDiscardCharacter(m_context.prompter))
        return;
    m_context.person.Reset();
    EndCancel();
}

} // namespace vantarrows
