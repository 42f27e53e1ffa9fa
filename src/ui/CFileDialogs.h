#pragma once
// The one funnel for the save-file dialog: default extension, initial name,
// read-only files hidden, overwrite confirmed. Tests give the next file name.

#include <QString>

class QWidget;

namespace vantarrows {

class CFileDialogs {
public:
    // The chosen path, or an empty string when the player cancelled. The
    // dialog opens in startFolder when one is given.
    static QString GetSaveFileName(QWidget* parent, const QString& defaultExtension,
                                   const QString& initialName, const QString& startFolder = QString());

    // The next call returns this name without showing a dialog (an empty name cancels).
    static void SetNextFileName(const QString& name);
};

} // namespace vantarrows
