#pragma once
// The one funnel for the save-file dialog: default extension, initial name,
// read-only files hidden, overwrite confirmed, and the file formats on
// offer, one filter each; and for the open-file dialog. Tests give the next
// file name (and format) of each.

#include <QList>
#include <QString>

class QWidget;

namespace vantarrows {

// One filter of the save dialog: "Character sheet (*.vz)".
struct CSaveFormat {
    QString description;
    QString extension;
};

struct CSaveChoice {
    // Empty when the player cancelled.
    QString path;
    // The index of the format whose filter was chosen.
    int format = 0;
};

class CFileDialogs {
public:
    // The chosen path, or an empty string when the player cancelled. The
    // dialog opens in startFolder when one is given.
    static QString GetSaveFileName(QWidget* parent, const QString& defaultExtension,
                                   const QString& initialName, const QString& startFolder = QString());
    // The formats in order, the first the default; a name typed without an
    // extension gets the one of the chosen filter.
    static CSaveChoice GetSaveFileName(QWidget* parent, const QList<CSaveFormat>& formats,
                                       const QString& initialName,
                                       const QString& startFolder = QString());

    // The next call returns this name (and format) without showing a dialog
    // (an empty name cancels).
    static void SetNextFileName(const QString& name, int format = 0);

    // The open-file dialog: an existing file of one of the formats, or an
    // empty string when the player cancelled.
    static QString GetOpenFileName(QWidget* parent, const QList<CSaveFormat>& formats,
                                   const QString& startFolder = QString());
    // The next open returns this name without showing a dialog (an empty name cancels).
    static void SetNextOpenFileName(const QString& name);
};

} // namespace vantarrows
