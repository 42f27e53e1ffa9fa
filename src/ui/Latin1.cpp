/*
 * Accepts text of the characters 0x20 to 0x7E and 0xA0 to 0xFF only; empty text passes, and there
 * is no Intermediate state.
 */
#include "ui/Latin1.h"

namespace vantarrows {

bool IsStorable(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF || c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            return false;
    return true;
}

QValidator::State CLatin1Validator::validate(QString& input, int&) const {
    return IsStorable(input) ? Acceptable : Invalid;
}

} // namespace vantarrows
