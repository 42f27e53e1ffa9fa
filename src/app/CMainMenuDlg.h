#pragma once
// The main menu: the program's only top-level window. Each screen button
// hides the menu, runs its screen modally and brings the menu back where it was.

#include <QDialog>

#include <functional>
#include <map>
#include <memory>

class QPushButton;

namespace vantarrows {

class CMainMenuDlg : public QDialog {
    Q_OBJECT
public:
    enum ButtonId {
        kGenerate = 122,
        kOpenCharacter = 126,
        kKSAreas = 124,
        kSpells = 123,
        kVocations = 125,
        kRaces = 391,
        kQuit = 1,
    };

    // Makes the screen of one button, owned by the caller of the factory.
    using ScreenFactory = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

    // A button without a factory stays disabled.
    explicit CMainMenuDlg(std::map<int, ScreenFactory> screens, QWidget* parent = nullptr);

    QPushButton* Button(int id) const;
    // Runs the screen of a button as the button does.
    void RunScreen(int id);

Q_SIGNALS:
    void quitRequested();

public Q_SLOTS:
    void reject() override;

private:
    std::map<int, ScreenFactory> m_screens;
    std::map<int, QPushButton*> m_buttons;
};

} // namespace vantarrows
