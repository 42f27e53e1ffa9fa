#include "screens/CReplayRunner.h"

#include "core/CGeneratorDice.h"
#include "core/Vocabulary.h"
#include "screens/CAgeModel.h"
#include "screens/CAttributesModel.h"
#include "screens/CDetailsModel.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CFinancesModel.h"
#include "screens/CKSPickModel.h"
#include "screens/CKSSummaryModel.h"
#include "screens/CNameModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "screens/CSpellPickModel.h"
#include "screens/CSubAreaModel.h"
#include "screens/CSummaryModel.h"

#include <algorithm>
#include <limits>

namespace vantarrows {

namespace {

// The names of a screen's typed fields, in the order of its journal fields.
std::vector<std::string> AttributeFieldNames() {
    std::vector<std::string> names{"SEC"};
    for (int i = 0; i < kAttributeCount; ++i)
        names.emplace_back(NameOfCode(i + 1));
    return names;
}

const std::vector<std::string>& MoneyNames() {
    static const std::vector<std::string> names{"Bank Accounts", "Cash on Hand", "DMI", "Net Worth"};
    return names;
}

const std::vector<std::string>& DetailBoxNames() {
    static const std::vector<std::string> names{
        "Attract",  "Birth Rank", "Handedness",  "Background", "Race",     "Subgroup",
        "Political", "Religion",  "Personality", "Conformity", "Interests"};
    return names;
}

// The box a re-roll button fills; -1 for Joss, which has no box.
int BoxOfRoll(CDetailsModel::ERoll roll) {
    using R = CDetailsModel::ERoll;
    switch (roll) {
    case R::Attract: return CDetailsModel::kAttract;
    case R::Joss: return -1;
    case R::Rank: return CDetailsModel::kRank;
    case R::Hand: return CDetailsModel::kHand;
    case R::Back: return CDetailsModel::kBack;
    case R::Race: return CDetailsModel::kRace;
    case R::Political: return CDetailsModel::kPolitical;
    case R::Religion: return CDetailsModel::kReligion;
    case R::Personality: return CDetailsModel::kPersonality;
    case R::Conformity: return CDetailsModel::kConformity;
    case R::Interests: return CDetailsModel::kInterests;
    }
    return -1;
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

CReplayRunner::CReplayRunner(const CJournalSegment& segment, CGeneratorDice& dice)
    : m_segment(segment), m_dice(dice) {}

std::string CReplayRunner::Where(const CJournalEvent& event) const {
    const auto at = static_cast<std::size_t>(&event - m_segment.events.data()) + 1;
    return "event " + std::to_string(at) + " (" + (event.screen.empty() ? "" : event.screen + " ") +
           event.name + ")";
}

void CReplayRunner::Fail(const std::string& why) {
    if (m_failure.empty())
        m_failure = why;
    m_stopping = true;
}

void CReplayRunner::Finish(CScreenModel& open) {
    if (m_done)
        return;
    m_done = true;
    if (m_onDone)
        m_onDone(open);
    m_stopping = true;
}

bool CReplayRunner::Run(CScreenModel& model) {
    while (!model.Ended()) {
        if (m_stopping) {
            model.EndCancel();
            break;
        }
        if (m_next == m_segment.events.size()) {
            Finish(model);
            continue;
        }
        const CJournalEvent& event = m_segment.events[m_next];
        if (event.screen != model.DialogName()) {
            Fail(Where(event) + " came while " + model.DialogName() + " was open");
            continue;
        }
        const std::uint64_t made = m_dice.Draws() - m_segment.drawsBefore;
        if (made > event.draw) {
            Fail("the dice had rolled " + std::to_string(made) + " times before " + Where(event) +
                 ", which came after " + std::to_string(event.draw));
            continue;
        }
        m_dice.Skip(event.draw - made);
        ++m_next;
        if (!Apply(model, event))
            Fail(Where(event) + " is not an event of that screen, or lacks a value");
    }
    return model.EndedOk();
}

bool CReplayRunner::CAnswering::Ask(const std::string&, const std::string&) {
    CReplayRunner& owner = m_owner;
    if (owner.m_stopping)
        return false;
    if (owner.m_next == owner.m_segment.events.size()) {
        owner.Fail("a question came after the last event of the record");
        return false;
    }
    const CJournalEvent& event = owner.m_segment.events[owner.m_next];
    if (!event.screen.empty() || event.name != "Answer" || event.args.size() != 1) {
        owner.Fail("a question came where the record has " + owner.Where(event));
        return false;
    }
    ++owner.m_next;
    return event.args[0] != 0;
}

void CReplayRunner::NoteTyped(const std::string& screen, const std::string& field,
                              const std::string& value, const std::string& shown) {
    for (CTyped& typed : m_typed) {
        if (typed.screen == screen && typed.field == field) {
            typed.value = value;
            return;
        }
    }
    m_typed.push_back({screen, field, value, shown});
}

void CReplayRunner::ForgetTyped(const std::string& screen, const std::string& field) {
    std::erase_if(m_typed, [&](const CTyped& typed) {
        return typed.screen == screen && (field.empty() || typed.field == field);
    });
}

template <typename Model>
void CReplayRunner::NoteFields(const Model& model, const CJournalFields& fields,
                               const std::vector<std::string>& names) {
    const CJournalFields shown = model.JournalFields();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i < fields.numbers.size() && i < shown.numbers.size() &&
            fields.numbers[i] != shown.numbers[i])
            NoteTyped(model.DialogName(), names[i], Number(fields.numbers[i]),
                      Number(shown.numbers[i]));
    }
}

namespace {

// The event's argument i as an int, when it has one that fits.
bool IntArg(const CJournalEvent& event, std::size_t i, int& out) {
    if (i >= event.args.size() || event.args[i] < std::numeric_limits<int>::min() ||
        event.args[i] > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(event.args[i]);
    return true;
}

// A row number; a negative one is a row no list has.
bool RowArg(const CJournalEvent& event, std::size_t i, std::size_t& out) {
    if (i >= event.args.size())
        return false;
    out = event.args[i] < 0 ? std::numeric_limits<std::size_t>::max()
                            : static_cast<std::size_t>(event.args[i]);
    return true;
}

} // namespace

bool CReplayRunner::Apply(CScreenModel& screen, const CJournalEvent& event) {
    const std::string& name = event.name;
    int a = 0;
    int b = 0;
    std::size_t row = 0;

    if (auto* model = dynamic_cast<CAttributesModel*>(&screen)) {
        static const std::vector<std::string> names = AttributeFieldNames();
        model->SetJournalFields(event.fields);
        FieldReader read;
        if (event.read) {
            read = [this, model, &event] {
                NoteFields(*model, *event.read, names);
                model->SetJournalFields(*event.read);
                return event.readOk;
            };
        }
        if (name == "SecButton") {
            ForgetTyped(model->DialogName(), "SEC");
            model->OnSecButton();
        } else if (name == "SecLostFocus") {
            model->OnSecLostFocus(read);
        } else if (name == "ReRoll") {
            for (std::size_t i = 1; i < names.size(); ++i)
                ForgetTyped(model->DialogName(), names[i]);
            model->OnReRoll();
        } else if (name == "AttributeLostFocus" && IntArg(event, 0, a)) {
            model->OnAttributeLostFocus(a, read);
        } else if (name == "AttributeButton" && IntArg(event, 0, a)) {
            model->OnAttributeButton(a);
        } else if (name == "VocationSelected" && IntArg(event, 0, a)) {
            model->OnVocationSelected(a, read);
        } else if (name == "Continue") {
            model->OnContinue(read);
        } else if (name == "Ok") {
            model->OnOk(read);
        } else if (name == "Cancel") {
            model->OnCancel();
        } else {
            return false;
        }
        return true;
    }

    if (auto* model = dynamic_cast<CAgeModel*>(&screen)) {
        static const std::vector<std::string> names{"Age"};
        NoteFields(*model, event.fields, names);
        model->SetJournalFields(event.fields);
        FieldReader read;
        if (event.read) {
            read = [this, model, &event] {
                NoteFields(*model, *event.read, names);
                model->SetJournalFields(*event.read);
                return event.readOk;
            };
        }
        if (name == "AgeLostFocus")
            model->OnAgeLostFocus(read);
        else if (name == "Bonus" && IntArg(event, 0, a))
            model->OnBonus(a);
        else if (name == "Continue")
            model->OnContinue(read);
        else if (name == "Close")
            model->OnClose();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CKSPickModel*>(&screen)) {
        if (name == "Pick" && IntArg(event, 0, a) && RowArg(event, 1, row)) {
            if (a < 0 || a > 2)
                return false;
            model->OnPick(a, row);
        } else if (name == "Continue") {
            model->OnContinue();
        } else if (name == "Cancel") {
            model->OnCancel();
        } else {
            return false;
        }
        return true;
    }

    if (auto* model = dynamic_cast<CPickOneModel*>(&screen)) {
        if (name == "Pick" && RowArg(event, 0, row))
            model->OnPick(row);
        else if (name == "Cancel")
            model->OnCancel();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CEnhancedSteepModel*>(&screen)) {
        if (name == "Select" && RowArg(event, 0, row))
            model->OnSelect(row);
        else if (name == "Continue")
            model->OnContinue();
        else if (name == "Cancel")
            model->OnCancel();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CPointsModel*>(&screen)) {
        if (name == "TakenDoubleClick" && RowArg(event, 0, row)) {
            model->OnTakenDoubleClick(row);
        } else if (name == "AvailableDoubleClick" && IntArg(event, 0, a) && RowArg(event, 1, row)) {
            if (a < 0 || a > 2)
                return false;
            model->OnAvailableDoubleClick(a, row);
        } else if (name == "Continue") {
            model->OnContinue();
        } else if (name == "Cancel") {
            model->OnCancel();
        } else {
            return false;
        }
        return true;
    }

    if (auto* model = dynamic_cast<CSubAreaModel*>(&screen)) {
        if (name == "Specialize" && IntArg(event, 0, a))
            model->SetSpecialize(a != 0);
        else if (name == "Choose" && RowArg(event, 0, row))
            model->OnChoose(row);
        else if (name == "Continue")
            model->OnContinue();
        else if (name == "Cancel")
            model->OnCancel();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CDetailsModel*>(&screen)) {
        const std::string screenName = model->DialogName();
        const auto boxName = [](int box) { return DetailBoxNames()[static_cast<std::size_t>(box)]; };
        if (name == "Roll" && IntArg(event, 0, a)) {
            if (a < 0 || a > static_cast<int>(CDetailsModel::ERoll::Interests))
                return false;
            const auto roll = static_cast<CDetailsModel::ERoll>(a);
            const int box = BoxOfRoll(roll);
            ForgetTyped(screenName, box < 0 ? "Joss" : boxName(box));
            if (box == CDetailsModel::kRace)
                ForgetTyped(screenName, boxName(CDetailsModel::kSubgroup));
            model->OnRoll(roll);
        } else if (name == "All") {
            ForgetTyped(screenName, {});
            model->OnAll();
        } else if (name == "Pick" && IntArg(event, 0, a) && IntArg(event, 1, b)) {
            if (a < 0 || a >= CDetailsModel::kBoxCount)
                return false;
            ForgetTyped(screenName, boxName(a));
            model->OnPick(static_cast<CDetailsModel::EBox>(a), b);
        } else if (name == "EditText" && IntArg(event, 0, a) && event.texts.size() == 1) {
            if (a < 0 || a >= CDetailsModel::kBoxCount)
                return false;
            const auto box = static_cast<CDetailsModel::EBox>(a);
            const CDetailsModel::CBox& shown = model->Box(box);
            const std::string& text = event.texts[0];
            if (shown.editable && text != shown.text) {
                if (std::find(shown.entries.begin(), shown.entries.end(), text) == shown.entries.end())
                    NoteTyped(screenName, boxName(a), text, shown.text);
                else
                    ForgetTyped(screenName, boxName(a));
            }
            model->OnEditText(box, text);
        } else if (name == "Continue" && IntArg(event, 0, a)) {
            if (a < std::numeric_limits<std::int16_t>::min() || a > std::numeric_limits<std::int16_t>::max())
                return false;
            if (a != model->Joss())
                NoteTyped(screenName, "Joss", Number(a), Number(model->Joss()));
            model->OnContinue(static_cast<std::int16_t>(a));
        } else if (name == "Cancel") {
            model->OnCancel();
        } else {
            return false;
        }
        return true;
    }

    if (auto* model = dynamic_cast<CFinancesModel*>(&screen)) {
        NoteFields(*model, event.fields, MoneyNames());
        model->SetJournalFields(event.fields);
        if (name == "Roll" && IntArg(event, 0, a)) {
            if (a < 0 || a > static_cast<int>(EMoney::NetWorth))
                return false;
            ForgetTyped(model->DialogName(), MoneyNames()[static_cast<std::size_t>(a)]);
            model->OnRoll(static_cast<EMoney>(a));
        } else if (name == "All") {
            ForgetTyped(model->DialogName(), {});
            model->OnAll();
        } else if (name == "Continue") {
            model->OnContinue();
        } else if (name == "Cancel") {
            model->OnCancel();
        } else {
            return false;
        }
        return true;
    }

    if (auto* model = dynamic_cast<CNameModel*>(&screen)) {
        if (event.fields.texts.size() == 1 && event.fields.texts[0] != model->Name())
            NoteTyped(model->DialogName(), "Name", event.fields.texts[0], model->Name());
        model->SetJournalFields(event.fields);
        if (name == "Continue")
            model->OnContinue();
        else if (name == "Cancel")
            model->OnCancel();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CKSSummaryModel*>(&screen)) {
        if (name == "Continue")
            model->OnContinue();
        else if (name == "Cancel")
            model->OnCancel();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CSummaryModel*>(&screen)) {
        if (name == "WriteFile")
            model->ReplayWriteFile();
        else if (name == "Preview")
            model->ReplayPreview();
        else if (name == "ComposeSheet")
            model->ReplayComposeSheet();
        else if (name == "Spells")
            model->OnSpells();
        else if (name == "MainMenu")
            model->OnMainMenu();
        else
            return false;
        return true;
    }

    if (auto* model = dynamic_cast<CSpellPickModel*>(&screen)) {
        if (name == "LevelSelected" && IntArg(event, 0, a))
            model->OnLevelSelected(a);
        else if (name == "PickByHand" && RowArg(event, 0, row))
            model->OnPickByHand(row);
        else if (name == "PickRandom")
            model->OnPickRandom();
        else if (name == "Continue")
            model->OnContinue();
        else if (name == "Cancel")
            model->OnCancel();
        else
            return false;
        return true;
    }
    return false;
}

} // namespace vantarrows
