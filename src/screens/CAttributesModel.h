#pragma once
// The attribute screen: rolled attributes and SEC, swaps and typed values,
// the vocations the SEC allows, and the sex. Its Continue copies the choices
// into the character and drives the whole generation chain.

#include "core/CVoc.h"
#include "screens/AttributeBlock.h"
#include "screens/CGenerationContext.h"
#include "screens/CScreenModel.h"
#include "screens/CSortedRows.h"
#include "screens/CTableCache.h"
#include "screens/FieldChecks.h"
#include "screens/CGenerationJournal.h"

#include <cstdint>
#include <string>

namespace vantarrows {

class CPrompter;

class CScreenRunner;

class CAttributesModel final : public CScreenModel {
public:
    using VocationRef = CVoc::Cursor;

    static constexpr int kSecMin = 1;
    static constexpr int kSecMax = 9;
    static constexpr int kAttributeMin = 6;
    static constexpr int kCapMax = 40;

    // Opens the vocation table, rolls the SEC and the attributes, checks "Male".
    CAttributesModel(CGenerationContext& context, CScreenRunner& runner);
    const char* DialogName() const override { return "CAttributesDlg"; }

    // The upper bound of attribute field valueIndex (0 to 17), given the
    // fields as they stand: 40 for a Cap, its pair's Cap for a Pow or Spd.
    int AttributeMax(int valueIndex) const;

    // Rolls the SEC anew and lists the vocations it allows.
    void OnSecButton();
    // The typed SEC lists the vocations it allows; the character keeps the rolled one.
    void OnSecLostFocus(const FieldReader& read = {});
    void OnReRoll();
    // The attribute's field (valueIndex 0 to 17) goes into the character.
    void OnAttributeLostFocus(int valueIndex, const FieldReader& read = {});
    // The first click marks an attribute, the second exchanges the two.
    void OnAttributeButton(int valueIndex);
    // A row of the vocation list is selected (or double-clicked); -1 for none.
    void OnVocationSelected(int row, const FieldReader& read = {});
    // Copies the choices into the character and runs the generation chain.
    void OnContinue(const FieldReader& read = {});
    // The Enter key: closes the screen when the fields pass, without generating.
    void OnOk(const FieldReader& read = {});
    void OnCancel() {
        Record("Cancel");
        EndCancel();
    }

    // Where the screen's messages go (the data exchange of its dialog too).
    CPrompter& Prompter() const { return m_context.prompter; }

    // The fields a person sets (SEC, the eighteen attributes, the sex, the
    // vocation picked), for the generation record.
    CJournalFields JournalFields() const;
    void SetJournalFields(const CJournalFields& fields);

    // Sum of the three trait totals (the "Total" field).
    int Total() const;

    // The vocation list, sorted, each row carrying its index entry.
    CTableCache::VocationRows m_vocations;
    int m_selectedRow = -1;
    // The fields of the screen, in their exchange order.
    std::int16_t m_sec = 1;
    std::string m_selectedVocation;
    CAttributeBlock m_shown;
    // Value index of the first attribute button clicked, or -1.
    int m_pendingSwap = -1;
    std::string m_vocationName; // shown beside "Vocation   :"
    std::string m_traitWord;    // shown beside "Vocational Trait  :"
    bool m_male = true;

private:
    void Record(const char* event, std::initializer_list<std::int64_t> args = {});
    void RollSec();
    void RollAttributes();
    // Runs the reader, or checks the fields as they stand when there is none.
    bool Read(const FieldReader& read);
    bool CheckFields();
    void Refresh();
    void FillVocations();
    void ClearVocationShown();

    CGenerationContext& m_context;
    CScreenRunner& m_runner;
    // The event being recorded, for the fields it reads.
    std::size_t m_event = CGenerationJournal::kNone;
};

} // namespace vantarrows
