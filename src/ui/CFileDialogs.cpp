/*
 * Asks the user for a file to open or save, or hands back an answer stored beforehand. A stored
 * answer serves one call and is then cleared, separately for opening and saving. The save path
 * returns the name with the index of its format, and both the dialog and a stored answer pass
 * through the same final step that adds an extension.
 */
#include "ui/CFileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include <optional>

namespace vantarrows {

namespace {
// An unset optional means the dialog is shown; a set one holding an empty name stands for a
// cancelled dialog, so the two cases must stay distinct.
std::optional<CSaveChoice> g_next;
std::optional<QString> g_nextOpen;

QString FilterOf(const CSaveFormat& format) {
    return format.description + QStringLiteral(" (*.") + format.extension + QLatin1Char(')');
}

// Keeps the order of formats, so an index into the filters is also an index into the formats.
QStringList FiltersOf(const QList<CSaveFormat>& formats) {
    QStringList filters;
    for (const CSaveFormat& format : formats)
        filters << FilterOf(format);
    return filters;
}
} // namespace

void CFileDialogs::SetNextOpenFileName(const QString& name) {
    g_nextOpen = name;
}

QString CFileDialogs::GetOpenFileName(QWidget* parent, const QList<CSaveFormat>& formats,
                                      const QString& startFolder) {
    if (g_nextOpen) {
        const QString name = *g_nextOpen;
        // Cleared before returning, or every later open would get the same name.
        g_nextOpen.reset();
        return name;
    }
    const QStringList filters = FiltersOf(formats);
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void CFileDialogs::SetNextFileName(const QString& name, int format) {
    g_next = CSaveChoice{name, format};
}

QString CFileDialogs::GetSaveFileName(QWidget* parent, const QString& defaultExtension,
                                      const QString& initialName, const QString& startFolder) {
    // With a single format the index is of no interest, so only the path is passed on.
    return GetSaveFileName(parent, {CSaveFormat{QStringLiteral("Files"), defaultExtension}},
                           initialName, startFolder)
        .path;
}

CSaveChoice CFileDialogs::GetSaveFileName(QWidget* parent, const QList<CSaveFormat>& formats,
                                          const QString& initialName, const QString& startFolder) {
    // The code below takes the first format and indexes the list, so it needs at least one entry.
    if (formats.isEmpty())
        return {};
    CSaveChoice choice;
    if (g_next) {
        choice = *g_next;
        g_next.reset();
        // A stored index was set without knowing this list: with two formats, 2 or -1 falls back
        // to 0.
        if (choice.format < 0 || choice.format >= formats.size())
            choice.format = 0;
    } else {
        const QStringList filters = FiltersOf(formats);
        QFileDialog dialog(parent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.constFirst());
        dialog.setDefaultSuffix(formats.constFirst().extension);
        if (!startFolder.isEmpty())
            dialog.setDirectory(startFolder);
        // The name typed gets the extension of the filter chosen last.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&](const QString& filter) {
                             // Finds the format by the filter's text; two formats with identical
                             // text would both resolve to the first.
                             const qsizetype index = filters.indexOf(filter);
                             if (index >= 0)
                                 dialog.setDefaultSuffix(formats.at(index).extension);
                         });
        // A name with an asterisk is a pattern rather than a file name, so the name field is not
        // filled from it.
        if (!initialName.contains(QLatin1Char('*')))
            dialog.selectFile(initialName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        choice.path = dialog.selectedFiles().constFirst();
        // An unknown filter gives -1, which becomes 0, the default format.
        choice.format =
            static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    }
    // With extension "vz", "hero" becomes "hero.vz" while "hero.txt" stays. An empty path is left
    // empty, since it means cancelled.
    if (!choice.path.isEmpty() && QFileInfo(choice.path).suffix().isEmpty())
        choice.path += QLatin1Char('.') + formats.at(choice.format).extension;
    return choice;
}

} // namespace vantarrows
