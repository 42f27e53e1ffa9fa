#pragma once
// A prompter that passes everything on to another and writes the answer of
// every question into a generation journal, so that a replay of the journal
// gets the same answers where the person gave them.

#include "screens/CPrompter.h"

namespace vantarrows {

class CGenerationJournal;

class CJournalPrompter : public CPrompter {
public:
    CJournalPrompter(CPrompter& inner, CGenerationJournal& journal)
        : m_inner(inner), m_journal(journal) {}

    void Show(const std::string& text, const std::string& caption = {}) override {
        m_inner.Show(text, caption);
    }
    bool Ask(const std::string& text, const std::string& caption = {}) override;
    void RequestQuit() override { m_inner.RequestQuit(); }

private:
    CPrompter& m_inner;
    CGenerationJournal& m_journal;
};

} // namespace vantarrows
