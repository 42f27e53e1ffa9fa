#pragma once
// The four tables of one data folder opened only for reading, as the
// command-line programs hold them (the data check, the export, a headless
// generation and its check): nothing is created, no spell list is
// reconciled, and the folder is left exactly as it was.

#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"

#include <filesystem>

namespace vantarrows {

class CReporter;

struct CReadOnlyTables {
    // The order the tables are opened in, and so the order of what their
    // openings report.
    enum class EOrder {
        Generation, // skills, vocations, spells, races, as the generation context holds them
        DataForm,   // skills, spells, vocations, races, as the readable data form lists them
    };

    // Opens the tables of folder; what they report goes to reporter.
    CReadOnlyTables(CReporter& reporter, const std::filesystem::path& folder, EOrder order);

    CSkill m_skills;
    CVoc m_vocations;
    CSpell m_spells;
    CMisc m_races;
};

} // namespace vantarrows
