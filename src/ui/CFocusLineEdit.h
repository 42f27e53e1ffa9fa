#pragma once
// A one-line edit that tells when it loses the keyboard focus, and only then
// (pressing Enter is not a loss of focus).

#include <QLineEdit>

namespace vantarrows {

class CFocusLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

Q_SIGNALS:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace vantarrows
