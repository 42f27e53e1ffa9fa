/*
 * Emits focusLost after QLineEdit has finished its own focus-out handling.
 */
#include "ui/CFocusLineEdit.h"

namespace vantarrows {

void CFocusLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Q_EMIT focusLost();
}

} // namespace vantarrows
