/*
 * Passes each question on to an inner prompter and journals the reply once it is given, 1 for yes
 * and 0 for no.
 */
#include "screens/CJournalPrompter.h"

#include "screens/CGenerationJournal.h"

namespace vantarrows {

bool CJournalPrompter::Ask(const std::string& text, const std::string& caption) {
    const bool answer = m_inner.Ask(text, caption);
    CJournalEvent event;
    event.name = "Answer";
    event.args = {answer ? 1 : 0};
    event.texts = {text};
    m_journal.Record(std::move(event));
    return answer;
}

} // namespace vantarrows
