#pragma once
// Keeps every screen within the screen it opens on. A dialog whose laid-out
// minimum size is larger than the screen's free area (a small screen, a large
// font, a high scale factor) gets its contents in a scroll area and the
// largest size that fits; a dialog that fits is left exactly as it is.

#include <QObject>

class QDialog;

namespace vantarrows {

class CScreenFitter : public QObject {
    Q_OBJECT
public:
    explicit CScreenFitter(QObject* parent = nullptr);

    // Fits each dialog of the application as it is shown (message boxes size
    // themselves and are left alone).
    static void Install();

    // Fits one dialog now; doing it again changes nothing.
    static void Fit(QDialog& dialog);
    // Whether the dialog's contents were put in a scroll area.
    static bool IsFitted(const QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace vantarrows
