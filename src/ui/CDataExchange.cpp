/*
 * Reads edit fields into the caller's variables through calls that can be chained, with m_ok as
 * the state they share. Each reader does nothing once m_ok is false, and Fail is what clears it,
 * so one pass shows at most one message. Nothing sets m_ok back to true, so a new pass needs a new
 * object.
 */
#include "ui/CDataExchange.h"

#include "screens/CPrompter.h"
#include "screens/FieldChecks.h"
#include "ui/Latin1.h"

#include <QLineEdit>

namespace vantarrows {

void CDataExchange::Fail(QWidget* field, const std::string& message) {
    m_ok = false;
    m_prompter.Show(message);
    // The focus moves only after Show has returned; selecting the text lets the next typing
    // replace it.
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->selectAll();
    }
}

bool CDataExchange::ReadNumber(QLineEdit* edit, long long& number) {
    bool ok = false;
    // Empty text, or digits too many for a long long, also leaves ok false.
    number = edit->text().trimmed().toLongLong(&ok);
    if (!ok)
        Fail(edit, IntegerMessage());
    return ok;
}

CDataExchange& CDataExchange::Int(QLineEdit* edit, std::int16_t& value) {
    return Int(edit, value, INT16_MIN, INT16_MAX);
}

CDataExchange& CDataExchange::Int(QLineEdit* edit, std::int16_t& value, int min, int max) {
    // Starts from the current value and is copied back only on success. The bounds must themselves
    // fit in 16 bits, or the cast could change an accepted number.
    std::int32_t wide = value;
    Int(edit, wide, min, max);
    if (m_ok)
        value = static_cast<std::int16_t>(wide);
    return *this;
}

bool CDataExchange::ReadInRange(QLineEdit* edit, long long& number, long long min,
                                long long max) {
    if (!m_ok || !ReadNumber(edit, number))
        return false;
    if (number < min || number > max) {
        Fail(edit, RangeMessage(min, max));
        return false;
    }
    return true;
}

CDataExchange& CDataExchange::Int(QLineEdit* edit, std::int32_t& value, long long min,
                                  long long max) {
    if (long long number = 0; ReadInRange(edit, number, min, max))
        value = static_cast<std::int32_t>(number);
    return *this;
}

CDataExchange& CDataExchange::IntKept(QLineEdit* edit, std::int16_t& value, int min, int max) {
    long long number = 0;
    if (!m_ok || !ReadNumber(edit, number))
        return *this;
    // Stored before the bounds are checked: with bounds 1 to 20, 25 is kept and then reported.
    // 70000 does not fit in 16 bits, so value stays as it was.
    if (number >= INT16_MIN && number <= INT16_MAX)
        value = static_cast<std::int16_t>(number);
    if (number < min || number > max)
        Fail(edit, RangeMessage(min, max));
    return *this;
}

CDataExchange& CDataExchange::UInt(QLineEdit* edit, std::uint32_t& value, std::uint32_t min,
                                   std::uint32_t max) {
    // A long long holds the full unsigned range, so -1 is still negative here and falls below min
    // instead of wrapping.
    if (long long number = 0; ReadInRange(edit, number, min, max))
        value = static_cast<std::uint32_t>(number);
    return *this;
}

CDataExchange& CDataExchange::Text(QLineEdit* edit, std::string& value, int maxChars) {
    return Text(edit->text(), edit, value, maxChars);
}

CDataExchange& CDataExchange::Text(const QString& text, QWidget* focus, std::string& value,
                                   int maxChars) {
    if (!m_ok)
        return *this;
    // Checked before the conversion, so a text that is too long leaves value untouched.
    if (maxChars > 0 && text.size() > maxChars) {
        Fail(focus, LengthMessage(maxChars));
        return *this;
    }
    value = ToLatin1(text);
    return *this;
}

} // namespace vantarrows
