/*
 * Logs messages and questions in one list, in call order, and spends the queued answers oldest
 * first.
 */
#include "screens/CScriptedPrompter.h"

namespace vantarrows {

void CScriptedPrompter::Show(const std::string& text, const std::string& caption) {
    m_messages.push_back({text, caption, false});
}

bool CScriptedPrompter::Ask(const std::string& text, const std::string& caption) {
    m_messages.push_back({text, caption, true});
    // Must come before front() and pop_front(), which are undefined on an empty deque.
    if (m_answers.empty())
        return m_defaultAnswer;
    const bool answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

} // namespace vantarrows
