/*
 * Holds a plain text edit to what a Latin-1 field can store by filtering the whole text after each
 * change. The textChanged signal drives DropUnstorable, so typing, pasting and SetLatin1 all pass
 * through the same filter.
 */
#include "wizard/CLatin1TextEdit.h"

#include "ui/Latin1.h"

#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

namespace vantarrows {

namespace {

bool Storable(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\t') || IsStorable(QString(c));
}

} // namespace

CLatin1TextEdit::CLatin1TextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, &CLatin1TextEdit::DropUnstorable);
}

void CLatin1TextEdit::SetLatin1(const std::string& text) {
    setPlainText(FromLatin1(text));
}

void CLatin1TextEdit::DropUnstorable() {
    const QString text = toPlainText();
    const int cursor = textCursor().position();
    QString kept;
    kept.reserve(text.size());
    int droppedBeforeCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (Storable(text[i]))
            kept += text[i];
        else if (i < cursor)
            ++droppedBeforeCursor;
    }
    // Leaving unchanged text alone matters, because setPlainText resets the cursor and the undo
    // history.
    if (kept.size() == text.size())
        return;
    // Without the blocker setPlainText would raise textChanged and enter this method again.
    const QSignalBlocker blocker(this);
    setPlainText(kept);
    QTextCursor at = textCursor();
    // The cursor moves back by the characters lost before it: at position 3 with one dropped it
    // goes to 2.
    at.setPosition(std::min(static_cast<int>(kept.size()), cursor - droppedBeforeCursor));
    setTextCursor(at);
}

} // namespace vantarrows
