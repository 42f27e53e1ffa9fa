/*
 * Picks the first folder that exists among the remembered one, the documents folder and the home
 * folder, and stores the folder of a written sheet for later runs.
 */
#include "ui/CSheetFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace vantarrows {

namespace {
const QString kKey = QStringLiteral("sheets/lastFolder");
} // namespace

QString CSheetFolder::StartFolder() const {
    const QString last = m_settings.value(kKey).toString();
    // The remembered folder may have been deleted or unmounted since.
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void CSheetFolder::Remember(const QString& sheetFile) {
    m_settings.setValue(kKey, QFileInfo(sheetFile).absolutePath());
    m_settings.sync();
}

} // namespace vantarrows
