#pragma once
// A multi-line edit for a Latin-1 text field: characters the field cannot
// store are refused as they are typed or pasted; line ends and tabs stay.

#include <QPlainTextEdit>

#include <string>

namespace vantarrows {

class CLatin1TextEdit final : public QPlainTextEdit {
public:
    explicit CLatin1TextEdit(QWidget* parent = nullptr);

    // The text as the field stores it: Latin-1 bytes, lines ended by '\n'.
    void SetLatin1(const std::string& text);

private:
    void DropUnstorable();
};

} // namespace vantarrows
