#pragma once
// The boundary between Qt's text and the Latin-1 bytes of the core.

#include <QString>
#include <QValidator>

#include <string>
#include <string_view>

namespace vantarrows {

inline QString FromLatin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// True when every character fits one Latin-1 byte and none is a control character.
bool IsStorable(const QString& text);

// Refuses characters a Latin-1 text field cannot store.
class CLatin1Validator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

} // namespace vantarrows
