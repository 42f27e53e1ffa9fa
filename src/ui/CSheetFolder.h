#pragma once
// Where the save dialog of a character sheet starts: the folder a sheet was
// last written to, kept in the program's settings from run to run, else the
// person's documents folder (else the home folder), never the data folder
// the program keeps its tables in.

#include <QString>

class QSettings;

namespace vantarrows {

class CSheetFolder {
public:
    explicit CSheetFolder(QSettings& settings) : m_settings(settings) {}

    QString StartFolder() const;
    // Remembers the folder of a sheet just written.
    void Remember(const QString& sheetFile);

private:
    QSettings& m_settings;
};

} // namespace vantarrows
