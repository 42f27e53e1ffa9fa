#include "screens/CAutoChooser.h"

#include "core/CDice.h"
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
#include <array>
#include <cstdlib>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vantarrows {

namespace {

// Bounds on the chooser's own loops. The screens end well within them; they
// only keep a screen that never lets go from holding the run for ever.
constexpr int kSecRolls = 1000;
constexpr int kMostClicks = 100000;
constexpr int kMostAreas = 100000;

} // namespace

// The screen model of class Model, or null. Every screen class the chooser
// plays is final, so its type alone tells, without a search of the bases.
// Two records of one type may lie apart, so records are told apart by
// their names; what each record seen was found to be is kept, so that the
// names are compared once per record rather than on every screen.
template <typename Model> Model* CAutoChooser::As(CScreenModel& model) {
    static_assert(std::is_final_v<Model>);
    thread_local std::vector<std::pair<const std::type_info*, bool>> seen;
    const std::type_info& type = typeid(model);
    const auto known = std::ranges::find(seen, &type, &std::pair<const std::type_info*, bool>::first);
    const bool is = known != seen.end() ? known->second : seen.emplace_back(&type, type == typeid(Model)).second;
    return is ? static_cast<Model*>(&model) : nullptr;
}

CAutoChooser::CAutoChooser(CDice& dice) : m_dice(dice) {
    Holding(0, true);
}

CAutoChooser::~CAutoChooser() = default;

void CAutoChooser::SetNames(std::vector<std::string> names) {
    m_names = std::move(names);
    m_unusedNames.clear();
}

std::size_t CAutoChooser::Choose(std::size_t n) {
    // A choice of one is no choice: nothing is rolled for it.
    if (n <= 1)
        return 0;
    const int roll = m_dice.Die(static_cast<int>(n));
    return static_cast<std::size_t>(std::clamp(roll, 1, static_cast<int>(n)) - 1);
}

bool CAutoChooser::Run(CScreenModel& model) {
    const std::size_t level = m_open.size();
    const std::string name = model.DialogName();
    // What came at this level since the screen before it ended came while
    // this one was being made. The pick-one list is the exception: the K/S
    // screen opens it while it is itself still being made, so what came
    // before it belongs to the K/S screen, which opens next at this level.
    if (As<CPickOneModel>(model) == nullptr) {
        Settle(level, name);
        Holding(level, false);
    }
    m_open.push_back(name);
    Holding(level + 1, false);

    if (!model.Ended()) {
        if (auto* attributes = As<CAttributesModel>(model))
            PlayAttributes(*attributes);
        else if (auto* age = As<CAgeModel>(model))
            PlayAge(*age);
        else if (auto* pick = As<CKSPickModel>(model))
            PlayKSPick(*pick);
        else if (auto* one = As<CPickOneModel>(model))
            PlayPickOne(*one);
        else if (auto* enhanced = As<CEnhancedSteepModel>(model))
            PlayEnhancedSteep(*enhanced);
        else if (auto* points = As<CPointsModel>(model))
            PlayPoints(*points);
        else if (auto* subAreas = As<CSubAreaModel>(model))
            PlaySubAreas(*subAreas);
        else if (auto* details = As<CDetailsModel>(model))
            PlayDetails(*details);
        else if (auto* finances = As<CFinancesModel>(model))
            PlayFinances(*finances);
        else if (auto* named = As<CNameModel>(model))
            PlayName(*named);
        else if (auto* ksSummary = As<CKSSummaryModel>(model))
            PlayKSSummary(*ksSummary);
        else if (auto* summary = As<CSummaryModel>(model))
            PlaySummary(*summary);
        else if (auto* spells = As<CSpellPickModel>(model))
            PlaySpellPick(*spells);
    }
    if (!model.Ended())
        model.EndCancel();

    m_open.pop_back();
    // Until the next screen of this level opens (or the event that opened
    // this one is over), what comes belongs to that next screen.
    Holding(level, true);
    return model.EndedOk();
}

void CAutoChooser::PlayAttributes(CAttributesModel& model) {
    // A person who finds no vocation to take (or not the one wanted) under
    // the rolled SEC rolls the SEC again.
    int row = -1;
    for (int roll = 0;; ++roll) {
        if (m_vocation.empty()) {
            if (!model.m_vocations.Empty())
                row = static_cast<int>(Choose(model.m_vocations.Size()));
        } else {
            row = model.m_vocations.FindExact(m_vocation);
        }
        if (row >= 0 || roll == kSecRolls)
            break;
        Act([&] { model.OnSecButton(); });
    }
    if (row < 0) {
        Act([&] { model.OnCancel(); });
        return;
    }
    Act([&] { model.OnVocationSelected(row); });
    bool male = m_sex == ESex::Male;
    if (m_sex == ESex::Any)
        male = Choose(2) == 0;
    model.m_male = male;
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayAge(CAgeModel& model) {
    const int low = model.AgeMin();
    const int high = model.AgeMax();
    if (low <= high) {
        // Most characters are of the age the screen proposes (the middle of
        // the race's fourth bracket) or younger than twice that; a few are of
        // any age the race reaches.
        const int proposed = std::clamp<int>(model.m_age, low, high);
        int age = proposed;
        switch (Choose(4)) {
        case 1:
        case 2: {
            const int top = std::max(low, std::min(high, 2 * proposed));
            age = low + static_cast<int>(Choose(static_cast<std::size_t>(top - low + 1)));
            break;
        }
        case 3:
            age = low + static_cast<int>(Choose(static_cast<std::size_t>(high - low + 1)));
            break;
        default:
            break;
        }
        model.m_age = static_cast<std::int16_t>(age);
        Act([&] { model.OnAgeLostFocus(); });
    }
    for (int bonus = 0; bonus < 3; ++bonus) {
        std::array<int, CAgeModel::kBonusCount> enabled{};
        std::size_t count = 0;
        for (int k = 0; k < CAgeModel::kBonusCount; ++k)
            if (model.m_bonusEnabled[static_cast<std::size_t>(k)])
                enabled[count++] = k;
        if (count == 0)
            break;
        const int k = enabled[Choose(count)];
        Act([&] { model.OnBonus(k); });
    }
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnClose(); });
}

void CAutoChooser::PlayKSPick(CKSPickModel& model) {
    for (int trait = 0; trait < 3; ++trait) {
        const auto& rows = model.m_available[static_cast<std::size_t>(trait)];
        for (int click = 0; model.ListEnabled(trait) && !rows.Empty() && click < kMostClicks;
             ++click) {
            const std::size_t row = Choose(rows.Size());
            Act([&] { model.OnPick(trait, row); });
        }
    }
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayPickOne(CPickOneModel& model) {
    if (!model.m_rows.Empty()) {
        const std::size_t row = Choose(model.m_rows.Size());
        Act([&] { model.OnPick(row); });
    }
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayEnhancedSteep(CEnhancedSteepModel& model) {
    // The rows that can still take their next step.
    std::vector<std::size_t> open;
    for (int click = 0; model.m_points > 0 && click < kMostClicks; ++click) {
        open.clear();
        for (std::size_t row = 0; row < model.m_rows.Size(); ++row) {
            const int added = model.AddedTo(row);
            if (added < CEnhancedSteepModel::kMostPerArea && (added > 0 || model.m_points > 1))
                open.push_back(row);
        }
        if (open.empty())
            break;
        const std::size_t row = open[Choose(open.size())];
        Act([&] { model.OnSelect(row); });
    }
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayPoints(CPointsModel& model) {
    for (int click = 0; model.m_points != 0 && click < kMostClicks; ++click) {
        const std::size_t held = model.m_taken.Size();
        std::array<int, 3> traits{};
        std::size_t open = 0;
        if (model.m_points > 0 && model.m_availableEnabled)
            for (int trait = 0; trait < 3; ++trait)
                if (!model.m_available[static_cast<std::size_t>(trait)].Empty())
                    traits[open++] = trait;
        // Each point goes to one of the areas held, or (one choice more)
        // buys a new area; points taken away come off areas held.
        const std::size_t choices = held + (open == 0 ? 0 : 1);
        if (choices == 0)
            break;
        std::size_t choice = Choose(choices);
        if (choice < held && !model.TakesClickRuns()) {
            Act([&] { model.OnTakenDoubleClick(choice); });
            continue;
        }
        if (choice < held) {
            // Until a point buys a new area or the points are spent, what
            // the choices are drawn from stays as it is: the run of clicks
            // on held areas is drawn first and given to the screen at once.
            m_clicks.assign(1, choice);
            const std::size_t points = static_cast<std::size_t>(std::abs(model.m_points));
            while (m_clicks.size() < points && click + 1 < kMostClicks) {
                ++click;
                choice = Choose(choices);
                if (choice >= held)
                    break;
                m_clicks.push_back(choice);
            }
            Act([&] { model.OnTakenDoubleClicks(m_clicks); });
            if (choice < held)
                continue;
        }
        const int trait = traits[Choose(open)];
        const std::size_t row = Choose(model.m_available[static_cast<std::size_t>(trait)].Size());
        Act([&] { model.OnAvailableDoubleClick(trait, row); });
    }
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlaySubAreas(CSubAreaModel& model) {
    for (int area = 0; !model.Ended() && area < kMostAreas; ++area) {
        // Specializing is a choice only where the race table's option allows it.
        if (model.SpecializeEnabled() && Choose(2) == 0)
            Act([&] { model.SetSpecialize(true); });
        for (int click = 0; model.AvailableEnabled() && !model.Available().Empty() &&
                            model.ToGo() > 0 && click < kMostClicks;
             ++click) {
            const std::size_t row = Choose(model.Available().Size());
            Act([&] { model.OnChoose(row); });
        }
        if (model.ToGo() > 0)
            break; // more to choose than there is: the screen cannot be finished
        Act([&] { model.OnContinue(); });
    }
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayDetails(CDetailsModel& model) {
    // The details stay as they were rolled.
    Act([&] { model.OnContinue(model.Joss()); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayFinances(CFinancesModel& model) {
    // The money stays as it was rolled.
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayName(CNameModel& model) {
    model.SetName(NextName());
    Act([&] { model.OnContinue(); });
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

void CAutoChooser::PlayKSSummary(CKSSummaryModel& model) {
    Act([&] { model.OnContinue(); });
}

void CAutoChooser::PlaySummary(CSummaryModel& model) {
    Act([&] { model.OnSpells(); });
    if (m_writeSheet)
        Act([&] { m_writeSheet(model); });
    Act([&] { model.OnMainMenu(); });
}

void CAutoChooser::PlaySpellPick(CSpellPickModel& model) {
    for (int list = 0; !model.Ended() && list < kMostAreas; ++list) {
        // Half of the spells due by hand, each from a level the drop-down
        // offers that still has spells; the rest at random.
        for (int click = 0; model.ByHand() > 0 && model.AvailableEnabled() && click < kMostClicks;
             ++click) {
            std::array<int, CSpellPickModel::kMaxLevels> levels{};
            std::size_t count = 0;
            for (int level = 0; level < static_cast<int>(model.LevelRows().size()) && count < levels.size(); ++level)
                if (model.Remaining(level) > 0)
                    levels[count++] = level;
            if (count == 0)
                break;
            const int level = levels[Choose(count)];
            if (level != model.SelectedLevel())
                Act([&] { model.OnLevelSelected(level); });
            if (model.Available().Empty())
                break;
            const std::size_t row = Choose(model.Available().Size());
            Act([&] { model.OnPickByHand(row); });
        }
        if (model.Total() > 0)
            Act([&] { model.OnPickRandom(); });
        Act([&] { model.OnContinue(); });
    }
    if (!model.Ended())
        Act([&] { model.OnCancel(); });
}

std::string CAutoChooser::NextName() {
    if (m_names.empty())
        return "Character " + std::to_string(++m_namesGiven);
    if (m_unusedNames.empty())
        for (std::size_t i = 0; i < m_names.size(); ++i)
            m_unusedNames.push_back(i);
    // Drawn from the names not given yet, so that a run repeats none until all are used.
    const std::size_t at = Choose(m_unusedNames.size());
    const std::size_t name = m_unusedNames[at];
    m_unusedNames.erase(m_unusedNames.begin() + static_cast<std::ptrdiff_t>(at));
    ++m_namesGiven;
    return m_names[name];
}

// ---- Which screen a message came from ----
//
// A message comes while some screens are open (its level is how many). When
// the innermost of them is acting on an event of the chooser, the message may
// be the screen's own or come from a screen it is about to open (screens show
// messages while they are made, before they are run); which of the two is
// known only when the event ends or the next screen opens. Until then such a
// message is held, and those after it too, so that they go out in order.

void CAutoChooser::Holding(std::size_t level, bool on) {
    if (m_holding.size() <= level)
        m_holding.resize(level + 1, 0);
    m_holding[level] = on ? 1 : 0;
}

void CAutoChooser::BeginEvent() {
    Holding(m_open.size(), true);
}

void CAutoChooser::EndEvent() {
    const std::size_t level = m_open.size();
    // Most events show nothing: there is then nothing to settle.
    if (!m_held.empty()) {
        static const std::string none;
        Settle(level, m_open.empty() ? none : m_open.back());
    }
    Holding(level, false);
}

void CAutoChooser::Note(CMessage message) {
    const std::size_t level = m_open.size();
    if (level < m_holding.size() && m_holding[level]) {
        m_held.push_back({std::move(message), level});
        return;
    }
    message.screen = m_open.empty() ? std::string() : m_open.back();
    if (!m_held.empty()) {
        m_held.push_back({std::move(message), std::nullopt});
        return;
    }
    if (m_sink)
        m_sink(message);
}

void CAutoChooser::Settle(std::size_t level, const std::string& screen) {
    for (CHeld& held : m_held) {
        if (held.level == level) {
            held.message.screen = screen;
            held.level.reset();
        }
    }
    Deliver();
}

void CAutoChooser::Deliver() {
    std::size_t done = 0;
    while (done < m_held.size() && !m_held[done].level) {
        if (m_sink)
            m_sink(m_held[done].message);
        ++done;
    }
    m_held.erase(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(done));
}

void CAutoChooser::FlushMessages() {
    for (CHeld& held : m_held) {
        if (held.level) {
            held.message.screen.clear();
            held.level.reset();
        }
    }
    Deliver();
}

void CAutoChooser::CTaggingPrompter::Show(const std::string& text, const std::string& caption) {
    m_owner.Note({{}, text, caption, false, false});
}

bool CAutoChooser::CTaggingPrompter::Ask(const std::string& text, const std::string& caption) {
    m_owner.Note({{}, text, caption, true, true});
    return true;
}

} // namespace vantarrows
