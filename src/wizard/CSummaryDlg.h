#pragma once
// The character summary: frames for the physical description, the
// background and the general personality, and the buttons that preview and
// write the sheet, pick spells and return to the main menu.

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vantarrows {

class CLatin1TextEdit;
struct CSummaryBoxLayout;
class CScreenRunner;
class CSummaryModel;
enum class ESummaryEdit;

class CSummaryDlg : public QDialog {
    Q_OBJECT
public:
    CSummaryDlg(CSummaryModel& model, CScreenRunner& runner, QWidget* parent = nullptr);

public Q_SLOTS:
    // Enter: the default button, Write File.
    void accept() override;
    // Escape and closing the window: Main Menu.
    void reject() override;

private:
    struct CBoundEdit {
        ESummaryEdit field;
        QLineEdit* line;
        CLatin1TextEdit* text;
    };

    QWidget* Box(const CSummaryBoxLayout& box, QWidget* parent);
    QLineEdit* LineEdit(ESummaryEdit field, int id, const QString& name, QWidget* parent);
    CLatin1TextEdit* TextEdit(ESummaryEdit field, int id, const QString& name, QWidget* parent);
    // Reads every edit into its field; false when one was refused.
    bool ReadBoxes();
    void OnWriteFile();
    // The print preview of the sheet as Write File would write it now.
    void OnPreview();
    void OnSpells();
    void Refresh();

    CSummaryModel& m_model;
    std::vector<CBoundEdit> m_edits;
    QPushButton* m_spells = nullptr;
    QPushButton* m_supplies = nullptr;
    // Where the last sheet went.
    QLabel* m_written = nullptr;
};

} // namespace vantarrows
