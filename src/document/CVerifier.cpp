/*
 * Checks a stored character by making it again from its generation record and comparing the two.
 * Segments are replayed in order through the screen models, each later one starting from the
 * character and sheet rolls the one before it left. The first failure ends the check with a
 * message, and success is set only after the character and the sheet rolls have both matched.
 */
#include "document/CVerifier.h"

#include "core/CGeneratorDice.h"
#include "core/CMisc.h"
#include "core/CSkill.h"
#include "core/CSpell.h"
#include "core/CVoc.h"
#include "rules/CPerson.h"
#include "screens/CAttributesModel.h"
#include "screens/CGenerationChain.h"
#include "screens/CGenerationContext.h"
#include "screens/CSummaryModel.h"

#include <optional>

namespace vantarrows {

const std::vector<std::string>& SummaryTypedFields() {
    static const std::vector<std::string> fields{
        "character.complexion", "character.height",      "character.weight",      "character.build",
        "character.eyes",       "character.hair",        "character.birthDate",   "character.birthPlace",
        "character.citizenship", "character.background", "character.connections", "character.personality",
        "character.quirk",      "character.quote"};
    return fields;
}

namespace {

// What the replay of one segment left.
struct CReplayed {
    // Empty when the segment ran through to a finished character.
    std::string failure;
    std::vector<CReplayRunner::CTyped> typed;
    CReplayDice::Rolls sheetRolls;
};

// Replays segment; from is the character it starts from (none: a new
// generation, from the attribute screen). Leaves the character in result.
CReplayed ReplaySegment(const CJournalSegment& segment, std::size_t number, const CPerson* from,
                        const CReplayDice::Rolls& sheetRolls, CPerson& result, CSkill& skills,
                        CVoc& vocations, CSpell& spells, CMisc& races) {
    CReplayed replayed;
    const std::string where = "generation.segments[" + std::to_string(number) + "]: ";
    CGeneratorDice dice(segment.seed);
    // Done before person and runner are built on these dice, so whatever they draw comes after the
    // segment's starting point.
    dice.Skip(segment.drawsBefore);
    CPerson person(dice);
    CReplayRunner runner(segment, dice);
    CGenerationContext context{person, skills, vocations, spells, races, runner.Prompter()};
    bool done = false;
    // Copies the character at the moment it is done, so changes to person later in the run do not
    // reach result. If the open screen is not the summary, the sheet rolls stay empty.
    runner.SetDoneHandler([&](CScreenModel& open) {
        CCharacterFile::Copy(person, result);
        if (auto* summary = dynamic_cast<CSummaryModel*>(&open))
            replayed.sheetRolls = summary->SheetDice().Recorded();
        done = true;
    });
    if (from == nullptr) {
        CAttributesModel attributes(context, runner);
        runner.Run(attributes);
    } else {
        CCharacterFile::Copy(*from, person);
        CGenerationChain(context, runner).RunReopened(sheetRolls);
    }
    replayed.typed = runner.Typed();
    // The runner's own failure takes precedence, even if the done handler has already filled
    // result.
    if (!runner.Failure().empty())
        replayed.failure = where + "the record does not fit the screens: " + runner.Failure();
    else if (!done)
        replayed.failure = where + "the record closes the character before it was written";
    return replayed;
}

} // namespace

CVerification VerifyCharacter(const CPerson& stored, const CCharacterFile::CExtras& extras,
                              const std::string& tables, CSkill& skills, CVoc& vocations,
                              CSpell& spells, CMisc& races) {
    CVerification verification;
    if (extras.generation.empty()) {
        verification.failure = "the file holds no generation record (field \"generation.segments\")";
        return verification;
    }
    // Every segment's tables are compared before any replay, so a wrong data folder is reported as
    // such and not as a mismatch further on.
    for (std::size_t s = 0; s < extras.generation.size(); ++s) {
        if (extras.generation[s].tables != tables) {
            verification.failure = "the data folder is not the one the character was made with: its tables "
                                   "differ (field \"generation.segments[" + std::to_string(s) + "].tables\")";
            return verification;
        }
    }

    // CPerson needs dice to be constructed; made and before get their content by Copy, while each
    // replay rolls on dice seeded from its segment.
    CGeneratorDice unused(0);
    CPerson made(unused);
    CReplayDice::Rolls sheetRolls;
    for (std::size_t s = 0; s < extras.generation.size(); ++s) {
        std::optional<CPerson> before;
        if (s > 0) {
            before.emplace(unused);
            CCharacterFile::Copy(made, *before);
        }
        CReplayed replayed = ReplaySegment(extras.generation[s], s, s > 0 ? &*before : nullptr, sheetRolls, made,
                                           skills, vocations, spells, races);
        // Added before the failure check, so the caller also gets what was typed in the segment
        // that failed.
        verification.typed.insert(verification.typed.end(), replayed.typed.begin(), replayed.typed.end());
        if (!replayed.failure.empty()) {
            verification.failure = replayed.failure;
            return verification;
        }
        // The next segment reopens with these rolls; those of the last segment are compared with
        // the file's below.
        sheetRolls = std::move(replayed.sheetRolls);
    }

    // The summary's typed fields are skipped, so a difference there does not fail the check.
    const std::string differs = CCharacterFile::FirstDifference(stored, made, SummaryTypedFields());
    if (!differs.empty()) {
        verification.failure = "field \"" + differs + "\" is not what the generation record makes";
        return verification;
    }
    if (sheetRolls != extras.sheetRolls) {
        std::size_t i = 0;
        // Finds the first differing index. If one list is merely longer, that is the shorter one's
        // length: three rolls against two equal ones names sheetRolls[2].
        while (i < sheetRolls.size() && i < extras.sheetRolls.size() && sheetRolls[i] == extras.sheetRolls[i])
            ++i;
        verification.failure = "field \"sheetRolls[" + std::to_string(i) + "]\" is not what the generation record makes";
        return verification;
    }
    verification.verified = true;
    return verification;
}

} // namespace vantarrows
