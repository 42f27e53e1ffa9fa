#pragma once
// The character summary: the physical description, background and
// personality, with the free-text details to fill in. It writes the sheet to
// a file on request (as often as wished), opens the spell picking screen
// once, and returns to the main menu, resetting the character.

#include "core/CFileOpener.h"
#include "core/CReplayDice.h"
#include "screens/CGenerationContext.h"
#include "screens/CScreenModel.h"
#include "sheet/SheetPages.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows {

class CPerson;
class CScreenRunner;
class CWriteJob;
class CWriterList;

// The editable boxes: each is bound to a character field, but for the
// general personality, which is the screen's own until Write File stores it.
enum class ESummaryEdit {
    Complexion,
    Height,
    Weight,
    Build,
    Eyes,
    Hair,
    BirthDate,
    BirthPlace,
    Citizenship,
    Background,
    Connections,
    GeneralPersonality,
    Quirks,
    Quote,
};

class CSummaryModel final : public CScreenModel {
public:
    // A summary of a character made earlier: nothing is rolled when it
    // opens, and its sheets roll as that character's sheets did.
    struct CReopened {
        CReplayDice::Rolls sheetRolls;
    };

    // What the save-file dialog of Write File starts with.
    static constexpr const char* kDefaultExtension = "vz";
    static constexpr const char* kInitialName = "*.vz";

    // Works out the character's heka and beings (rolling for them) and
    // composes the race text and the general personality.
    CSummaryModel(CGenerationContext& context, CScreenRunner& runner, CFileOpener& opener = CFileOpener::Disk());
    // Shows a character as it was stored: its heka, race text and general
    // personality as they are; Spells only while its spell book is empty.
    CSummaryModel(CGenerationContext& context, CScreenRunner& runner, CReopened reopened,
                  CFileOpener& opener = CFileOpener::Disk());

    const char* DialogName() const override { return "CSummaryDlg"; }

    // The field an edit reads into and shows.
    std::string& Edit(ESummaryEdit edit);
    const std::string& Edit(ESummaryEdit edit) const;

    // Write File, once the boxes were read and the save dialog has run:
    // stores the race text and the general personality into the character,
    // then writes the character into the chosen file in the format of that
    // index of Writers() (an empty path: the dialog was cancelled, nothing is
    // written). A failure is shown to the player; the screen stays open
    // either way. True when a file was written.
    bool OnWriteFile(const std::filesystem::path& chosen, std::size_t format = 0);
    // A file to write and the index of its format in Writers().
    struct CFileTarget {
        std::filesystem::path path;
        std::size_t format = 0;
    };
    // Writes the character into each file in its format, from one sheet
    // (composed once, so its messages are shown once); each failure is shown.
    // Whether each file was written, in order.
    std::vector<bool> OnWriteFiles(const std::vector<CFileTarget>& targets);
    // What became of one file: where it went (path), or why it could not be
    // written (failure). A failure without a path was reported already.
    struct CStored {
        std::filesystem::path path;
        std::string failure;
        // What the messages call the file.
        std::string what = "character sheet";
    };
    // Writes the files of the character from the job, one result each.
    using Store = std::function<std::vector<CStored>(CWriteJob& job)>;
    // Write File with the files made and named by store, for a caller that
    // chooses the names itself; otherwise as OnWriteFiles.
    std::vector<bool> OnWriteWith(const Store& store);
    // Preview, once the boxes were read: stores the two composed texts as
    // Write File does and gives the pages of the sheet that Write File would
    // write now; none when the sheet could not be composed.
    std::optional<std::vector<CSheetPage>> OnPreview();
    // The formats Write File offers, the default first.
    const CWriterList& Writers() const;
    const std::string& CharacterName() const;
    // Where the last sheet went, for the player to see; empty before the first.
    const std::string& WrittenText() const { return m_writtenText; }
    // Write File and Preview as a replay of a generation record gives them:
    // what they do to the character, with no file written and nothing shown.
    // The sheet's rolls come with the record's own event for composing it.
    void ReplayWriteFile();
    void ReplayPreview();
    void ReplayComposeSheet();
    // The rolls the sheets of this summary make, once made.
    const CReplayDice& SheetDice() const { return m_sheetDice; }
    // Runs the spell picking screen, once.
    void OnSpells();
    void OnSupplies() {}
    // Resets the character and ends the screen (with Cancel); before a sheet
    // was written, only when the person agrees to lose the character.
    void OnMainMenu();

    std::int16_t Age() const;
    const std::string& Sex() const;
    const std::string& RaceText() const { return m_raceText; }
    const std::string& Attractiveness() const;
    const std::string& Handedness() const;
    const std::string& BirthRank() const;
    bool SpellsEnabled() const { return m_spellsEnabled; }
    // Supplies are not part of the generator.
    bool SuppliesEnabled() const { return false; }
    CPrompter& Prompter() const { return m_context.prompter; }

    static std::string ComposeRace(const std::string& group, const std::string& subgroup);
    static std::string ComposePersonality(const std::string& personality, const std::string& religion,
                                          const std::string& conformity);

private:
    void StoreComposedTexts();
    // The sheet as the sheet writer produces it, with this summary's rolls.
    std::optional<std::string> ComposeSheet();

    CGenerationContext& m_context;
    CScreenRunner& m_runner;
    CFileOpener& m_opener;
    // Every sheet of this summary rolls through these, so that the sheets agree.
    CReplayDice m_sheetDice;
    std::string m_raceText;
    std::string m_generalPersonality;
    bool m_spellsEnabled = true;
    bool m_sheetWritten = false;
    std::string m_writtenText;
};

} // namespace vantarrows
