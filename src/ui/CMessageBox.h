#pragma once
// The one funnel for every message box of the program. The caption is the
// application title unless one is given; information boxes have only OK,
// questions have Yes and No with the question icon. Tests install a scripted
// prompter so that no box ever blocks them.

#include "screens/CPrompter.h"

class QWidget;

namespace vantarrows {

class CMessageBox final : public CPrompter {
public:
    static constexpr const char* kAppTitle = "Vantarrow";

    explicit CMessageBox(QWidget* parent = nullptr) : m_parent(parent) {}

    void Show(const std::string& text, const std::string& caption = {}) override;
    bool Ask(const std::string& text, const std::string& caption = {}) override;
    // Ends the program with exit code 0 once control is back in the event loop.
    void RequestQuit() override;

    // While set, every box of every CMessageBox goes to this prompter instead.
    static void SetScript(CPrompter* script);
    static CPrompter* Script();

private:
    QWidget* m_parent;
};

} // namespace vantarrows
