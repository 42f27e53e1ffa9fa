#pragma once
// The generation record: what the person (or the automatic chooser) did on
// each screen of a generation, in order, with the place of the dice at each
// step. Every roll comes from one seeded die and every choice goes through a
// screen model's events, so the seed, the draws made before the chain and
// these events are enough to make the same character again (see
// CReplayRunner). The screen models append to the journal of their
// generation context; a context without one records nothing.
//
// A character reopened later and worked on further (spells picked, a sheet
// written) adds a segment of its own, with that session's seed and draws.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vantarrows {

class CGeneratorDice;
class CScreenModel;
struct CGenerationContext;

// The fields of a screen that a person can type into or set, as numbers and
// texts in the screen's own fixed order.
struct CJournalFields {
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;

    bool operator==(const CJournalFields&) const = default;
};

struct CJournalEvent {
    // The dialog class name of the screen ("CAgeDlg").
    std::string screen;
    // The event ("Bonus", "Continue"); "Answer" for the reply to a question.
    std::string name;
    std::vector<std::int64_t> args;
    std::vector<std::string> texts;
    // Draws of the segment's dice made before the event came.
    std::uint64_t draw = 0;
    // The screen's fields when the event came.
    CJournalFields fields;
    // The fields as the event read them, and whether reading passed; none
    // when the event read no fields.
    std::optional<CJournalFields> read;
    bool readOk = true;

    bool operator==(const CJournalEvent&) const = default;
};

struct CJournalSegment {
    std::uint32_t seed = 0;
    // Draws of the dice made before the segment began.
    std::uint64_t drawsBefore = 0;
    // The fingerprint of the tables the segment was made with.
    std::string tables;
    std::vector<CJournalEvent> events;

    bool operator==(const CJournalSegment&) const = default;
};

class CGenerationJournal {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Starts a segment and records into it until Stop, counting draws on dice.
    void Begin(const CGeneratorDice& dice, std::string tables);
    void Stop() { m_dice = nullptr; }
    bool Recording() const { return m_dice != nullptr; }

    // Appends an event to the segment being recorded; its index, or kNone
    // when nothing is being recorded.
    std::size_t Record(CJournalEvent event);
    // The fields an event read, once it has read them.
    void NoteRead(std::size_t event, CJournalFields fields, bool ok);

    // Drops every segment (a new character begins).
    void Clear();

    std::vector<CJournalSegment> m_segments;

private:
    const CGeneratorDice* m_dice = nullptr;
};

// Whether the screens of context record what is done on them: only then
// need an event's fields be gathered.
bool Journaling(const CGenerationContext& context);
// Records an event of a screen into the journal of its context, when there
// is one. An event that comes after the screen has ended does nothing and is
// not recorded.
std::size_t RecordEvent(const CScreenModel& screen, const CGenerationContext& context, const char* name,
                        std::initializer_list<std::int64_t> args = {}, CJournalFields fields = {},
                        std::vector<std::string> texts = {});
void NoteRead(const CGenerationContext& context, std::size_t event, CJournalFields fields, bool ok);

} // namespace vantarrows
