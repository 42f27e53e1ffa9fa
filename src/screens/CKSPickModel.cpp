/*
 * Gives a character its K/S areas and takes it through the choice of the remaining ones. The
 * constructor works out the picks per trait and fills the lists of available areas, then takes the
 * vocation's and the common areas; OnPick takes further ones. All of these go through Take, which
 * adds an entry to the person, queues a row for Taken and strikes the area from the lists.
 * OnContinue requires the picks to be used up, then runs the follow-up screens, adds the
 * cross-study bonuses and determines the practice.
 */
#include "screens/CKSPickModel.h"

#include "core/CMisc.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "rules/KSAreaRules.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "screens/CPrompter.h"
#include "screens/CScreenRunner.h"
#include "screens/KSRows.h"

#include <memory>

namespace vantarrows {

namespace {
constexpr const char* kMissingArea = "Cannot find skill listed in vocation";

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}
} // namespace

CKSPickModel::CKSPickModel(CGenerationContext& context, CScreenRunner& runner)
    : m_context(context), m_runner(runner) {
    CPerson& person = m_context.person;
    CSkill& skills = m_context.skills;
    for (std::size_t t = 0; t < 3; ++t)
        m_picksLeft[t] = static_cast<std::int16_t>(PicksForTrait(person.m_value[kFirstTrait + t]));
    // Without the enhanced Steep option, the vocation's own trait earns one pick more.
    if (m_context.races.m_addedSteepOption == 0) {
        auto& picks =
            m_picksLeft[static_cast<std::size_t>(TraitSlot(TraitLetter(person.m_vocTrait)))];
        picks = static_cast<std::int16_t>(picks + 1);
    }
    skills.Open();
    m_areaNames = m_context.cache.KSLists(skills);
    m_context.cache.LendRoom(m_available);
    // The lists must be filled before any area is taken, because Take removes what it takes from
    // them.
    for (std::size_t t = 0; t < 3; ++t)
        m_available[t].Assign(m_areaNames->pickable[t]);

    TakeVocationAreas();
    TakeCommonAreas();
    UpdateEnabled();
}

// Reads the vocation's slots up to the first empty name. An area the table lacks is reported and
// skipped, and the rest are still given.
void CKSPickModel::TakeVocationAreas() {
    CVoc& vocation = m_context.vocations;
    CSkill& skills = m_context.skills;
    for (std::size_t slot = 0; slot < CVoc::kKSCount; ++slot) {
        const std::string& name = vocation.m_ksNames[slot];
        if (name.empty())
            break;
        if (name == "Priestcraeft" || name == "Dweomercraeft") {
            // The pick-one list leaves the variant chosen current in the table.
            if (!skills.SelectByName(name)) {
                m_context.prompter.Show(kMissingArea, name);
                continue;
            }
            CPickOneModel pickOne(m_context, name);
            m_runner.Run(pickOne);
            // The result shows in the table's current entry rather than in what Run returns; with
            // none current, this area is passed over.
            if (!skills.HasCurrent())
                continue;
            // The variant chosen need not be the record its name finds first, hence false for
            // byName.
            Take(skills, vocation.m_ksSteep[slot], false);
            continue;
        }
        const CSkillRecord* record = m_context.cache.SelectArea(skills, name);
        if (record == nullptr) {
            m_context.prompter.Show(kMissingArea, name);
            continue;
        }
        Take(*record, vocation.m_ksSteep[slot], true);
    }
}

void CKSPickModel::TakeCommonAreas() {
    CPerson& person = m_context.person;
    CSkill& skills = m_context.skills;
    const CVoc& vocation = m_context.vocations;
    for (const CCommonKSArea& area :
         CommonKSAreas(person, vocation.m_boating != 0, vocation.m_race)) {
        const CSkillRecord* record = m_context.cache.SelectArea(skills, area.name);
        if (record == nullptr) {
            m_context.prompter.Show(kMissingArea, area.name);
            continue;
        }
        std::int16_t a = area.adjustment;
        if (area.perception) {
            // The roll comes first and is handed on negated together with the bonus: a roll of 30
            // and a bonus of 5 make a equal to -35, which Take passes to ComputeSteep as the
            // adjustment.
            const std::int16_t rolled = person.ComputeSteep(record->m_attribute1, "", 0);
            a = static_cast<std::int16_t>(-(rolled + area.bonus));
        }
        Take(*record, a, true);
    }
}

// Does not touch m_picksLeft, so given areas cost no pick; OnPick does the counting.
void CKSPickModel::Take(const CSkillRecord& record, std::int16_t a, bool byName) {
    CPerson& person = m_context.person;
    const std::int16_t steep = person.ComputeSteep(record.m_attribute1, record.m_attribute2, a);
    const char letter = record.m_trait;
    const auto slot = static_cast<std::size_t>(TraitSlot(letter));
    // The person's list owns the entry. The raw pointer is kept for the taken row, so the entry
    // has to stay in that list while the row is in use.
    CKSEntry* entry =
        person.m_ks[slot].InsertSorted(std::make_unique<CKSEntry>(record.m_name, steep));
    if (byName)
        KeepArea(m_context, *entry, record);
    // Steep is copied here, so the row shows the value at the time of taking even if the entry's
    // Steep changes before Taken is called.
    m_rowsToMake.push_back({letter, steep, entry});
    // One priesthood only: taking any Priest area closes all of them.
    if (slot == 2 && Contains(record.m_name, "Priest"))
        while (RemoveFirstStartingWith(m_available[2], "Priest")) {
        }
    // A foreign language can be learnt more than once.
    if (!(letter == 'M' && Contains(record.m_name, "Foreign")))
        RemoveFirstStartingWith(m_available[slot], record.m_name);
}

// Adds the queued areas to the kept rows and empties the queue, so a second call does not add them
// twice.
const CSortedRows<CKSEntry*>& CKSPickModel::Taken() const {
    // An entry keeps the name of the record it was taken as.
    for (const CTakenArea& area : m_rowsToMake)
        m_taken.Add(TakenRow(area.letter, area.entry->m_name, area.steep), area.entry);
    m_rowsToMake.clear();
    return m_taken;
}

void CKSPickModel::UpdateEnabled() {
    for (std::size_t t = 0; t < 3; ++t) {
        // OnContinue insists on zero picks for each trait, so picks left over for an emptied list
        // would block it for good.
        if (m_available[t].Empty())
            m_picksLeft[t] = 0;
        m_enabled[t] = m_picksLeft[t] > 0;
    }
}

CKSPickModel::~CKSPickModel() { m_context.cache.TakeBackRoom(m_available); }

void CKSPickModel::OnPick(int trait, std::size_t row) {
    // Recorded before the checks, so a click that is then ignored is recorded as well.
    RecordEvent(*this, m_context, "Pick", {trait, static_cast<std::int64_t>(row)});
    if (Ended() || trait < 0 || trait > 2)
        return;
    const auto t = static_cast<std::size_t>(trait);
    if (!m_enabled[t] || row >= m_available[t].Size())
        return;
    // The cursor is copied out of the row because Take may remove that row.
    const CSkill::Cursor area = m_available[t][row].ref;
    const CSkillRecord* record = m_context.cache.LoadArea(m_context.skills, area);
    // A record that cannot be loaded costs no pick.
    if (record == nullptr)
        return;
    Take(*record, 0, FirstOfItsName(m_context.skills, area));
    m_picksLeft[t] = static_cast<std::int16_t>(m_picksLeft[t] - 1);
    UpdateEnabled();
}

// Adds a tenth of the partner's Steep, rounded down: an entry at 30 with a partner at 47 becomes
// 34. The first list holding the partner ends the search, so an entry gets one bonus at most. A
// second run would add the bonuses again; OnContinue calls this just before ending the screen.
void CKSPickModel::ApplyCrossStudyBonus() {
    CPerson& person = m_context.person;
    // Where to look for the partner area: the entry's own trait first.
    static constexpr std::size_t searchOrder[3][3] = {{0, 1, 2}, {1, 0, 2}, {2, 0, 1}};
    for (std::size_t t = 0; t < 3; ++t) {
        for (const auto& entry : person.m_ks[t]) {
            const CSkillRecord* record = AreaOf(m_context, *entry);
            if (record == nullptr || record->m_crossStudies == 0)
                continue;
            for (std::size_t other : searchOrder[t]) {
                CTraitKSList& list = person.m_ks[other];
                if (list.FindExact(record->m_crossStudy)) {
                    // Updated in turn: a partner's own bonus counts once it is in.
                    entry->m_steep =
                        static_cast<std::int16_t>(entry->m_steep + list.m_found->m_steep / 10);
                    break;
                }
            }
        }
    }
}

void CKSPickModel::OnContinue() {
    RecordEvent(*this, m_context, "Continue");
    if (Ended())
        return;
    CPrompter& prompter = m_context.prompter;
    if (m_picksLeft[0] != 0 || m_picksLeft[1] != 0 || m_picksLeft[2] != 0) {
        prompter.Show("Must pick all KS-areas for each trait");
        return;
    }
    if (m_context.races.m_addedSteepOption != 0) {
        CEnhancedSteepModel enhanced(m_context);
        // Cancelling a follow-up screen cancels this one too, before any bonus is added.
        if (!m_runner.Run(enhanced)) {
            EndCancel();
            return;
        }
    }
    if (m_context.person.m_agePercent != 0) {
        CPointsModel points(m_context);
        if (!m_runner.Run(points)) {
            EndCancel();
            return;
        }
    }
    // Comes after the Steep screens so that the tenths are taken from the values they leave, and
    // before the practice is determined.
    ApplyCrossStudyBonus();
    switch (m_context.person.DeterminePractice()) {
    case -1:
        prompter.Show("You are partial practice.", "Sorry");
        break;
    case 1:
        prompter.Show("You are a full practice Mage.", "Congratulations");
        break;
    case 2:
        prompter.Show("You are a full practice Priest.", "Congratulations");
        break;
    case 3:
        prompter.Show("You are a full practice Priest-Mage.", "Congratulations");
        break;
    default:
        break;
    }
    EndOk();
}

} // namespace vantarrows
