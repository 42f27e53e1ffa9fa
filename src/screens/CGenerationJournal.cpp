/*
 * Keeps segments of events, each event stamped with how far the dice had advanced since its
 * segment began. Begin opens a segment and Record appends to the last one; NoteRead later fills in
 * what an event read, found by the index Record returned.
 */
#include "screens/CGenerationJournal.h"

#include "core/CGeneratorDice.h"
#include "screens/CGenerationContext.h"
#include "screens/CScreenModel.h"

#include <utility>

namespace vantarrows {

void CGenerationJournal::Begin(const CGeneratorDice& dice, std::string tables) {
    CJournalSegment segment;
    segment.seed = dice.Seed();
    segment.drawsBefore = dice.Draws();
    segment.tables = std::move(tables);
    m_segments.push_back(std::move(segment));
    // The dice are borrowed and asked again at each event, so they must live until Stop or Clear.
    m_dice = &dice;
}

std::size_t CGenerationJournal::Record(CJournalEvent event) {
    if (!Recording() || m_segments.empty())
        return kNone;
    CJournalSegment& segment = m_segments.back();
    // With 120 draws before the segment and 135 now, the event gets 15.
    event.draw = m_dice->Draws() - segment.drawsBefore;
    segment.events.push_back(std::move(event));
    return segment.events.size() - 1;
}

void CGenerationJournal::NoteRead(std::size_t event, CJournalFields fields, bool ok) {
    // The index counts within the last segment, so it no longer fits once Begin has opened
    // another.
    if (!Recording() || m_segments.empty() || event >= m_segments.back().events.size())
        return;
    CJournalEvent& noted = m_segments.back().events[event];
    noted.read = std::move(fields);
    noted.readOk = ok;
}

void CGenerationJournal::Clear() {
    m_segments.clear();
    m_dice = nullptr;
}

bool Journaling(const CGenerationContext& context) {
    return context.journal != nullptr && context.journal->Recording();
}

std::size_t RecordEvent(const CScreenModel& screen, const CGenerationContext& context, const char* name,
                        std::initializer_list<std::int64_t> args, CJournalFields fields,
                        std::vector<std::string> texts) {
    // Returning kNone makes a later NoteRead with this index do nothing.
    if (!Journaling(context) || screen.Ended())
        return CGenerationJournal::kNone;
    CJournalEvent event;
    event.screen = screen.DialogName();
    event.name = name;
    event.args = args;
    event.texts = std::move(texts);
    event.fields = std::move(fields);
    return context.journal->Record(std::move(event));
}

void NoteRead(const CGenerationContext& context, std::size_t event, CJournalFields fields, bool ok) {
    if (context.journal != nullptr && event != CGenerationJournal::kNone)
        context.journal->NoteRead(event, std::move(fields), ok);
}

} // namespace vantarrows
