#include "screens/CGenerationChain.h"

#include "rules/CPerson.h"
#include "screens/CAgeModel.h"
#include "screens/CDetailsModel.h"
#include "screens/CFinancesModel.h"
#include "screens/CKSPickModel.h"
#include "screens/CKSSummaryModel.h"
#include "screens/CNameModel.h"
#include "screens/CScreenRunner.h"
#include "screens/CSubAreaModel.h"
#include "screens/CSummaryModel.h"

namespace vantarrows {

const std::vector<CGenerationChain::Step>& CGenerationChain::Steps() {
    // ---- The steps of the generation chain, in order: one line per screen. ----
    static const std::vector<Step> steps = {
        MakeStep<CAgeModel>(),       // age and trait bonus
        MakeStep<CKSPickModel>(),    // K/S picks, with the Steep point screens
        MakeStep<CSubAreaModel>(),   // sub-area specialization
        MakeStep<CDetailsModel>(),   // personal details
        MakeStep<CFinancesModel>(),  // finances
        MakeStep<CNameModel>(),      // name and final statistics
        MakeStep<CKSSummaryModel>(), // K/S summary
        MakeStep<CSummaryModel>(),   // character summary: the sheet and the spells
    };
    // ---- End of the steps. ----
    return steps;
}

int CGenerationChain::Run() {
    int passed = 0;
    for (const Step& step : Steps()) {
        // Each screen is made when it is reached, so that it sees what the
        // screens before it did to the character.
        std::unique_ptr<CScreenModel> model = step(m_context, m_runner);
        const bool ok = model->Ended() ? model->EndedOk() : m_runner.Run(*model);
        if (!ok)
            break;
        ++passed;
    }
    m_context.person.Reset();
    return passed;
}

void CGenerationChain::RunReopened(CReplayDice::Rolls sheetRolls) {
    CKSSummaryModel ksSummary(m_context);
    if (m_runner.Run(ksSummary)) {
        CSummaryModel summary(m_context, m_runner, CSummaryModel::CReopened{std::move(sheetRolls)});
        m_runner.Run(summary);
    }
    m_context.person.Reset();
}

} // namespace vantarrows
