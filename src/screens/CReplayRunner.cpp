/*
 * Plays a recorded segment of journal events back into the screens as they open. Run loops on the
 * open screen, checks that the next event belongs to it, brings the dice to the draw count
 * recorded with the event, and passes it through Apply to the Feed overload of that screen, which
 * finds the action by name and calls the handler. Questions asked by a handler are answered by
 * CAnswering from the same event list, so both move the one position m_next. The first mismatch is
 * kept as the failure; after it, screens are cancelled and questions get No.
 */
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
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace vantarrows {

namespace {

// The names of a screen's typed fields, in the order of its journal fields.
std::vector<std::string> AttributeFieldNames() {
    // SEC takes index 0, so the attribute with code 1 lands at index 1, code 2 at index 2, and so
    // on. The order must match the numbers in the screen's journal fields, because NoteFields
    // pairs the two by index.
    std::vector<std::string> names{"SEC"};
    for (int i = 0; i < kAttributeCount; ++i)
        names.emplace_back(NameOfCode(i + 1));
    return names;
}

const std::vector<std::string>& MoneyNames() {
    static const std::vector<std::string> names{"Bank Accounts", "Cash on Hand", "DMI", "Net Worth"};
    return names;
}

// BoxName indexes this list by box number, so its order must be that of the box constants in
// CDetailsModel.
const std::vector<std::string>& DetailBoxNames() {
    static const std::vector<std::string> names{
        "Attract",  "Birth Rank", "Handedness",  "Background", "Race",     "Subgroup",
        "Political", "Religion",  "Personality", "Conformity", "Interests"};
    return names;
}

// The box must be a real one: the -1 that BoxOfRoll gives for Joss would turn into a huge index.
// Callers check for it first.
const std::string& BoxName(int box) {
    return DetailBoxNames()[static_cast<std::size_t>(box)];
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

// The number comes from the event's place in the segment's array, so the argument must be a
// reference into that array and not a copy. Counting starts at 1: the third event may read "event
// 3 (CNameDlg Continue)", and an answer, which has no screen, "event 4 (Answer)".
std::string CReplayRunner::Where(const CJournalEvent& event) const {
    const auto at = static_cast<std::size_t>(&event - m_segment.events.data()) + 1;
    return "event " + std::to_string(at) + " (" + (event.screen.empty() ? "" : event.screen + " ") +
           event.name + ")";
}

// Only the first reason is kept, since whatever goes wrong after it may be a mere consequence. The
// caller still has to return or go round its loop again; it is m_stopping that makes Run cancel
// the screen.
void CReplayRunner::Fail(const std::string& why) {
    if (m_failure.empty())
        m_failure = why;
    m_stopping = true;
}

void CReplayRunner::Finish(CScreenModel& open) {
    if (m_done)
        return;
    // Set before the callback, so that the callback is made at most once. It receives the screen
    // while that is still open; only afterwards does m_stopping let Run cancel it.
    m_done = true;
    if (m_onDone)
        m_onDone(open);
    m_stopping = true;
}

// A handler may end the screen itself, which ends the loop. In every other case the loop goes
// round again, and the failure branches rely on this: they continue, and the next pass finds
// m_stopping set and cancels the screen. The result is true only for a screen that ended with OK.
bool CReplayRunner::Run(CScreenModel& model) {
    while (!model.Ended()) {
        if (m_stopping) {
            model.EndCancel();
            break;
        }
        // The events are used up while the screen is still open. That is the normal end of a
        // segment and not a failure.
        if (m_next == m_segment.events.size()) {
            Finish(model);
            continue;
        }
        const CJournalEvent& event = m_segment.events[m_next];
        // An answer that no question took up is caught here as well: its screen name is empty and
        // so matches no dialog.
        if (event.screen != model.DialogName()) {
            Fail(Where(event) + " came while " + model.DialogName() + " was open");
            continue;
        }
        // The dice count their draws from their own start, the events from the start of the
        // segment. With drawsBefore 100, Draws() 112 and an event at draw 15, made is 12 and three
        // draws are skipped before the event is applied.
        const std::uint64_t made = m_dice.Draws() - m_segment.drawsBefore;
        // Dice that are ahead of the record cannot be brought back, and the difference given to
        // Skip would fall below zero.
        if (made > event.draw) {
            Fail("the dice had rolled " + std::to_string(made) + " times before " + Where(event) +
                 ", which came after " + std::to_string(event.draw));
            continue;
        }
        m_dice.Skip(event.draw - made);
        // The position moves on before the event is applied, because a handler may ask a question,
        // and Ask then expects the answer at m_next.
        ++m_next;
        if (!Apply(model, event))
            Fail(Where(event) + " is not an event of that screen, or lacks a value");
    }
    return model.EndedOk();
}

// The text of the question is not compared; an answer belongs to a question by its position in the
// record alone. Once the run is stopping, the reply is No and no event is used up.
bool CReplayRunner::CAnswering::Ask(const std::string&, const std::string&) {
    CReplayRunner& owner = m_owner;
    if (owner.m_stopping)
        return false;
    if (owner.m_next == owner.m_segment.events.size()) {
        owner.Fail("a question came after the last event of the record");
        return false;
    }
    const CJournalEvent& event = owner.m_segment.events[owner.m_next];
    // An answer has an empty screen name and exactly one argument, where any value but 0 means
    // Yes. Anything else leaves m_next where it is, so the failure names the event that stood in
    // the way.
    if (!event.screen.empty() || event.name != "Answer" || event.args.size() != 1) {
        owner.Fail("a question came where the record has " + owner.Where(event));
        return false;
    }
    ++owner.m_next;
    return event.args[0] != 0;
}

// A field has one note per screen. Typing again replaces the value but leaves shown as first
// noted: a field that showed 10 and was typed to 12, then 14, is kept as value 14, shown 10.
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

// An empty field name drops all notes of the screen. Actions that give a field a new value call
// this first, since what was typed there no longer stands.
void CReplayRunner::ForgetTyped(const std::string& screen, const std::string& field) {
    std::erase_if(m_typed, [&](const CTyped& typed) {
        return typed.screen == screen && (field.empty() || typed.field == field);
    });
}

// Compares by index and skips a name that has no number on either side. Texts are not looked at,
// so a screen with a text field has to note it in its own Feed.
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

// One event fed to the screen open. Each kind of screen has a table of the
// events it takes, by name, each with what the event does to the screen;
// an action gives false for arguments the event cannot have.
struct CReplayRunner::CStep {
    template <typename Model>
    struct CAction {
        std::string_view name;
        // A plain function pointer, so an action can be a static member template or a lambda
        // without captures; whatever else it needs reaches it through the CStep.
        bool (*apply)(Model&, CStep&);
    };

    CReplayRunner& runner;
    const CJournalEvent& event;
    // What the screen calls to read its fields: it sets them as the record
    // has them when read; empty for an event that records no reading.
    FieldReader read{};

    // The event's argument i as an int, when it has one that fits.
    bool Int(std::size_t i, int& out) const {
        // The range is checked before the cast, so a value one above the largest int is refused
        // instead of wrapping to another number.
        if (i >= event.args.size() || event.args[i] < std::numeric_limits<int>::min() ||
            event.args[i] > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(event.args[i]);
        return true;
    }

    // A row number; a negative one is a row no list has.
    bool Row(std::size_t i, std::size_t& out) const {
        if (i >= event.args.size())
            return false;
        // The largest size_t fails a handler's own test of row against list size, as in
        // CPickOneModel::OnPick. The event then does nothing on the screen and is still accepted
        // as a valid one.
        out = event.args[i] < 0 ? std::numeric_limits<std::size_t>::max()
                                : static_cast<std::size_t>(event.args[i]);
        return true;
    }

    // The details box the first argument names, when it names one.
    bool Box(int& box) const { return Int(0, box) && box >= 0 && box < CDetailsModel::kBoxCount; }

    void Forget(const CScreenModel& model, const std::string& field) {
        runner.ForgetTyped(model.DialogName(), field);
    }

    // Sets the fields as they were, noting those the person typed over.
    template <typename Model>
    void SetFields(Model& model, const CJournalFields& fields,
                   const std::vector<std::string>& names) {
        // Noting must come first: once the recorded fields are set, the model shows the same
        // numbers and no difference is left to find.
        runner.NoteFields(model, fields, names);
        model.SetJournalFields(fields);
    }

    template <typename Model>

    void ReadFields(Model& model, const std::vector<std::string>& names) {
        if (event.read) {
            // The fields are set only if and when the handler reads them. The lambda keeps
            // references to this step, the model and names, so names must outlive the handler
            // call; the callers pass static lists.
            read = [this, &model, &names] {
                SetFields(model, *event.read, names);
                // The recorded outcome is returned without checking the fields again, so a reading
                // that was refused then is refused now.
                return event.readOk;
            };
        }
    }

    // Actions that call one handler of the screen with what its name says.
    template <auto Handler, typename Model>
    static bool Plain(Model& model, CStep&) {
        (model.*Handler)();
        return true;
    }
    template <auto Handler, typename Model>
    static bool Reading(Model& model, CStep& step) {
        (model.*Handler)(step.read);
        return true;
    }
    template <auto Handler, typename Model>
    static bool WithInt(Model& model, CStep& step) {
        int a = 0;
        if (!step.Int(0, a))
            return false;
        (model.*Handler)(a);
        return true;
    }
    template <auto Handler, typename Model>
    static bool WithIntReading(Model& model, CStep& step) {
        int a = 0;
        if (!step.Int(0, a))
            return false;
        (model.*Handler)(a, step.read);
        return true;
    }
    template <auto Handler, typename Model>
    static bool AtRow(Model& model, CStep& step) {
        std::size_t row = 0;
        if (!step.Row(0, row))
            return false;
        (model.*Handler)(row);
        return true;
    }
    // Forgets what the person typed on the screen, then calls the handler.
    template <auto Handler, typename Model>
    static bool Afresh(Model& model, CStep& step) {
        step.Forget(model, {});
        (model.*Handler)();
        return true;
    }
    // A trait (0 to 2) and a row of its list.
    template <auto Handler, typename Model>
    static bool AtTraitRow(Model& model, CStep& step) {
        int trait = 0;
        std::size_t row = 0;
        // A trait outside 0 to 2 makes the event invalid, whereas a row beyond the list is left to
        // the handler.
        if (!step.Int(0, trait) || !step.Row(1, row) || trait < 0 || trait > 2)
            return false;
        (model.*Handler)(trait, row);
        return true;
    }

    // Continue and Cancel do on every screen that has them what their
    // names say; the screen's own actions come first.
    template <typename Model>
    bool Take(Model& model, std::initializer_list<CAction<Model>> actions) {
        // Because the screen's own actions are searched first, a screen can give Continue a
        // meaning of its own, as the details screen does to pass on its Joss value.
        for (const CAction<Model>& action : actions) {
            if (action.name == event.name)
                return action.apply(model, *this);
        }
        if (event.name == "Continue") {
            // Chosen at compile time for each model: the form that takes the reader if there is
            // one, else the form without arguments. For a model with neither, Continue falls
            // through to false and the replay fails.
            if constexpr (requires { model.OnContinue(read); }) {
                model.OnContinue(read);
                return true;
            } else if constexpr (requires { model.OnContinue(); }) {
                model.OnContinue();
                return true;
            }
        }
        if constexpr (requires { model.OnCancel(); }) {
            if (event.name == "Cancel") {
                model.OnCancel();
                return true;
            }
        }
        return false;
    }

    // fed: whether the event was one of the screen's, when it is a Model.
    template <typename Model>
    bool FeedAs(CScreenModel& screen, bool& fed) {
        // Two results are kept apart here: the return value says that the screen is a Model, fed
        // that the event was accepted. A screen that matches but refuses its event thus still ends
        // the search in Apply.
        auto* model = dynamic_cast<Model*>(&screen);
        if (model)
            fed = Feed(*model);
        return model != nullptr;
    }

    // A further kind of screen needs an overload here and a FeedAs call in Apply; without the
    // latter its events count as not accepted.
    bool Feed(CAttributesModel& model);
    bool Feed(CAgeModel& model);
    bool Feed(CKSPickModel& model);
    bool Feed(CPickOneModel& model);
    bool Feed(CEnhancedSteepModel& model);
    bool Feed(CPointsModel& model);
    bool Feed(CSubAreaModel& model);
    bool Feed(CDetailsModel& model);
    bool Feed(CFinancesModel& model);
    bool Feed(CNameModel& model);
    bool Feed(CKSSummaryModel& model);
    bool Feed(CSummaryModel& model);
    bool Feed(CSpellPickModel& model);
};

bool CReplayRunner::CStep::Feed(CAttributesModel& model) {
    using M = CAttributesModel;
    // Static, so that the ReRoll lambda can use it without a capture and the reader can safely
    // hold a reference to it.
    static const std::vector<std::string> names = AttributeFieldNames();
    const std::initializer_list<CAction<M>> actions = {
        {"SecButton",
         [](M& m, CStep& step) {
             step.Forget(m, "SEC");
             m.OnSecButton();
             return true;
         }},
        {"SecLostFocus", Reading<&M::OnSecLostFocus>},
        {"ReRoll",
         [](M& m, CStep& step) {
             // Starts behind SEC at index 0, whose note survives a re-roll of the attributes.
             for (std::size_t i = 1; i < names.size(); ++i)
                 step.Forget(m, names[i]);
             m.OnReRoll();
             return true;
         }},
        {"AttributeLostFocus", WithIntReading<&M::OnAttributeLostFocus>},
        {"AttributeButton", WithInt<&M::OnAttributeButton>},
        {"VocationSelected", WithIntReading<&M::OnVocationSelected>},
        {"Ok", Reading<&M::OnOk>},
    };
    // Sets the state before the event without noting anything. What was typed is found later, when
    // the handler calls the reader and the fields of that reading differ from these.
    model.SetJournalFields(event.fields);
    ReadFields(model, names);
    return Take(model, actions);
}

bool CReplayRunner::CStep::Feed(CAgeModel& model) {
    using M = CAgeModel;
    static const std::vector<std::string> names{"Age"};
    const std::initializer_list<CAction<M>> actions = {
        {"AgeLostFocus", Reading<&M::OnAgeLostFocus>},
        {"Bonus", WithInt<&M::OnBonus>},
        {"Close", Plain<&M::OnClose>},
    };
    // Unlike the attributes screen, this one notes a typed age from the event's own fields too,
    // not just from the reading.
    SetFields(model, event.fields, names);
    ReadFields(model, names);
    return Take(model, actions);
}

bool CReplayRunner::CStep::Feed(CKSPickModel& model) {
    return Take(model, {{"Pick", AtTraitRow<&CKSPickModel::OnPick>}});
}

bool CReplayRunner::CStep::Feed(CPickOneModel& model) {
    return Take(model, {{"Pick", AtRow<&CPickOneModel::OnPick>}});
}

bool CReplayRunner::CStep::Feed(CEnhancedSteepModel& model) {
    return Take(model, {{"Select", AtRow<&CEnhancedSteepModel::OnSelect>}});
}

bool CReplayRunner::CStep::Feed(CPointsModel& model) {
    return Take(model,
                {
                    {"TakenDoubleClick", AtRow<&CPointsModel::OnTakenDoubleClick>},
                    {"AvailableDoubleClick", AtTraitRow<&CPointsModel::OnAvailableDoubleClick>},
                });
}

bool CReplayRunner::CStep::Feed(CSubAreaModel& model) {
    using M = CSubAreaModel;
    const std::initializer_list<CAction<M>> actions = {
        {"Specialize",
         [](M& m, CStep& step) {
             int on = 0;
             if (!step.Int(0, on))
                 return false;
             m.SetSpecialize(on != 0);
             return true;
         }},
        {"Choose", AtRow<&M::OnChoose>},
    };
    return Take(model, actions);
}

bool CReplayRunner::CStep::Feed(CDetailsModel& model) {
    using M = CDetailsModel;
    const std::initializer_list<CAction<M>> actions = {
        {"Roll",
         [](M& m, CStep& step) {
             int a = 0;
             // Checked before the cast to the enumeration. Interests serves as the highest roll,
             // so a roll added behind it would be refused until this bound is moved.
             if (!step.Int(0, a) || a < 0 || a > static_cast<int>(M::ERoll::Interests))
                 return false;
             const auto roll = static_cast<M::ERoll>(a);
             const int box = BoxOfRoll(roll);
             step.Forget(m, box < 0 ? "Joss" : BoxName(box));
             // A new race also drops the note on the subgroup, so that one typed earlier does not
             // go on counting as typed.
             if (box == M::kRace)
                 step.Forget(m, BoxName(M::kSubgroup));
             m.OnRoll(roll);
             return true;
         }},
        {"All", Afresh<&M::OnAll>},
        {"Pick",
         [](M& m, CStep& step) {
             int a = 0;
             int b = 0;
             if (!step.Box(a) || !step.Int(1, b))
                 return false;
             step.Forget(m, BoxName(a));
             m.OnPick(static_cast<M::EBox>(a), b);
             return true;
         }},
        {"EditText",
         [](M& m, CStep& step) {
             int a = 0;
             if (!step.Box(a) || step.event.texts.size() != 1)
                 return false;
             const auto box = static_cast<M::EBox>(a);
             const M::CBox& shown = m.Box(box);
             const std::string& text = step.event.texts[0];
             // Has to be decided before OnEditText changes the box. If the box shows A and lists A
             // and B, then B counts as chosen from the list and clears an earlier note, while C is
             // noted as typed over A. Text equal to what is shown leaves the notes alone.
             if (shown.editable && text != shown.text) {
                 if (std::find(shown.entries.begin(), shown.entries.end(), text) ==
                     shown.entries.end())
                     step.runner.NoteTyped(m.DialogName(), BoxName(a), text, shown.text);
                 else
                     step.Forget(m, BoxName(a));
             }
             m.OnEditText(box, text);
             return true;
         }},
        {"Continue",
         [](M& m, CStep& step) {
             int a = 0;
             // The value must fit 16 bits before it is cast: 40000 is refused, as the largest is
             // 32767.
             if (!step.Int(0, a) || a < std::numeric_limits<std::int16_t>::min() ||
                 a > std::numeric_limits<std::int16_t>::max())
                 return false;
             // Compared before OnContinue is called, while the model still has the Joss it showed.
             if (a != m.Joss())
                 step.runner.NoteTyped(m.DialogName(), "Joss", Number(a), Number(m.Joss()));
             m.OnContinue(static_cast<std::int16_t>(a));
             return true;
         }},
    };
    return Take(model, actions);
}

bool CReplayRunner::CStep::Feed(CFinancesModel& model) {
    using M = CFinancesModel;
    const std::initializer_list<CAction<M>> actions = {
        {"Roll",
         [](M& m, CStep& step) {
             int a = 0;
             if (!step.Int(0, a) || a < 0 || a > static_cast<int>(EMoney::NetWorth))
                 return false;
             step.Forget(m, MoneyNames()[static_cast<std::size_t>(a)]);
             m.OnRoll(static_cast<EMoney>(a));
             return true;
         }},
        {"All", Afresh<&M::OnAll>},
    };
    // The fields go in before the action runs, so a Roll can remove the note just made for the
    // amount it rolls anew. The other way round, that note would stay.
    SetFields(model, event.fields, MoneyNames());
    return Take(model, actions);
}

bool CReplayRunner::CStep::Feed(CNameModel& model) {
    // The name is a text, which NoteFields does not compare, so it is noted here, before the model
    // takes it over.
    if (event.fields.texts.size() == 1 && event.fields.texts[0] != model.Name())
        runner.NoteTyped(model.DialogName(), "Name", event.fields.texts[0], model.Name());
    model.SetJournalFields(event.fields);
    return Take<CNameModel>(model, {});
}

bool CReplayRunner::CStep::Feed(CKSSummaryModel& model) {
    // With no actions of its own, the screen accepts just Continue and Cancel.
    return Take<CKSSummaryModel>(model, {});
}

bool CReplayRunner::CStep::Feed(CSummaryModel& model) {
    return Take(model, {
                           {"WriteFile", Plain<&CSummaryModel::ReplayWriteFile>},
                           {"Preview", Plain<&CSummaryModel::ReplayPreview>},
                           {"ComposeSheet", Plain<&CSummaryModel::ReplayComposeSheet>},
                           {"Spells", Plain<&CSummaryModel::OnSpells>},
                           {"MainMenu", Plain<&CSummaryModel::OnMainMenu>},
                       });
}

bool CReplayRunner::CStep::Feed(CSpellPickModel& model) {
    return Take(model, {
                           {"LevelSelected", WithInt<&CSpellPickModel::OnLevelSelected>},
                           {"PickByHand", AtRow<&CSpellPickModel::OnPickByHand>},
                           {"PickRandom", Plain<&CSpellPickModel::OnPickRandom>},
                       });
}

bool CReplayRunner::Apply(CScreenModel& screen, const CJournalEvent& event) {
    // The step lives for this one event. Its reader refers back to it, so the step must stay in
    // place until the handler has returned.
    CStep step{*this, event};
    bool fed = false;
    // The chain stops at the first type that matches. If none does, fed is still false and Run
    // reports the event as a failure.
    step.FeedAs<CAttributesModel>(screen, fed) || step.FeedAs<CAgeModel>(screen, fed) ||
        step.FeedAs<CKSPickModel>(screen, fed) || step.FeedAs<CPickOneModel>(screen, fed) ||
        step.FeedAs<CEnhancedSteepModel>(screen, fed) || step.FeedAs<CPointsModel>(screen, fed) ||
        step.FeedAs<CSubAreaModel>(screen, fed) || step.FeedAs<CDetailsModel>(screen, fed) ||
        step.FeedAs<CFinancesModel>(screen, fed) || step.FeedAs<CNameModel>(screen, fed) ||
        step.FeedAs<CKSSummaryModel>(screen, fed) || step.FeedAs<CSummaryModel>(screen, fed) ||
        step.FeedAs<CSpellPickModel>(screen, fed);
    return fed;
}

} // namespace vantarrows
