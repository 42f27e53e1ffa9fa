#pragma once
// A prompter that records every message and answers questions from a
// prepared list, for tests and for runs without a person.

#include "screens/CPrompter.h"

#include <deque>
#include <string>
#include <vector>

namespace vantarrows {

class CScriptedPrompter : public CPrompter {
public:
    struct Message {
        std::string text;
        std::string caption;
        bool question = false;
        bool operator==(const Message&) const = default;
    };

    void Show(const std::string& text, const std::string& caption = {}) override;
    // Takes the next prepared answer; with none left, answers m_defaultAnswer.
    bool Ask(const std::string& text, const std::string& caption = {}) override;

    void RequestQuit() override { ++m_quitRequests; }

    void AddAnswer(bool yes) { m_answers.push_back(yes); }

    std::vector<Message> m_messages;
    std::deque<bool> m_answers;
    bool m_defaultAnswer = true;
    int m_quitRequests = 0;
};

} // namespace vantarrows
