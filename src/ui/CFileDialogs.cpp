#include "ui/CFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace vantarrows {

namespace {
std::optional<QString> g_nextName;
} // namespace

void CFileDialogs::SetNextFileName(const QString& name) { g_nextName = name; }

QString CFileDialogs::GetSaveFileName(QWidget* parent, const QString& defaultExtension,
                                      const QString& initialName, const QString& startFolder) {
    if (g_nextName) {
        QString name = *g_nextName;
        g_nextName.reset();
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += QLatin1Char('.') + defaultExtension;
        return name;
    }
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultExtension);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    dialog.setNameFilters({QStringLiteral("*.") + defaultExtension, QStringLiteral("*")});
    if (!initialName.contains(QLatin1Char('*')))
        dialog.selectFile(initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace vantarrows
