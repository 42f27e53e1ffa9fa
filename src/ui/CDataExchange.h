#pragma once
// Reads a screen's fields in a fixed order, as one pass: the first field that
// fails shows its message, takes the focus back, and ends the pass; fields
// read before it keep their new values.

#include <QString>

#include <cstdint>
#include <string>

class QLineEdit;
class QWidget;

namespace vantarrows {

class CPrompter;

class CDataExchange {
public:
    explicit CDataExchange(CPrompter& prompter) : m_prompter(prompter) {}

    // An integer; with bounds, one within them. Nothing is read after a failure.
    CDataExchange& Int(QLineEdit* edit, std::int16_t& value);
    CDataExchange& Int(QLineEdit* edit, std::int16_t& value, int min, int max);
    CDataExchange& Int(QLineEdit* edit, std::int32_t& value, long long min, long long max);
    // An integer that is taken even when outside the bounds, for a field
    // whose value stays in the record until it is corrected; the failure is
    // shown and ends the pass all the same.
    CDataExchange& IntKept(QLineEdit* edit, std::int16_t& value, int min, int max);
    CDataExchange& UInt(QLineEdit* edit, std::uint32_t& value, std::uint32_t min, std::uint32_t max);
    // A text of at most maxChars characters (0: no limit), as Latin-1 bytes.
    CDataExchange& Text(QLineEdit* edit, std::string& value, int maxChars = 0);
    CDataExchange& Text(const QString& text, QWidget* focus, std::string& value, int maxChars = 0);

    bool Ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }

private:
    bool ReadNumber(QLineEdit* edit, long long& number);
    // Reads a number and checks it lies in min to max; shows the failure's message.
    bool ReadInRange(QLineEdit* edit, long long& number, long long min, long long max);
    void Fail(QWidget* field, const std::string& message);

    CPrompter& m_prompter;
    bool m_ok = true;
};

} // namespace vantarrows
