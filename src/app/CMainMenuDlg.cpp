/*
 * Builds the menu from a small table of buttons and runs the screen behind each. A click leads to
 * RunScreen, which hides the menu, has the factory in m_screens make a dialog, runs it modally and
 * shows the menu again. QUIT and reject both emit quitRequested and leave ending the program to
 * whoever is connected.
 */
#include "app/CMainMenuDlg.h"

#include "ui/ControlIds.h"
#include "ui/Widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vantarrows {

CMainMenuDlg::CMainMenuDlg(std::map<int, ScreenFactory> screens, QWidget* parent)
    : QDialog(parent), m_screens(std::move(screens)) {
    setWindowTitle(QStringLiteral("Vantarrows"));
    setObjectName(QStringLiteral("CMainMenuDlg"));

    struct Item {
        int id;
        const char* label;
        const char* name;
    };
    static constexpr Item items[] = {
        {kGenerate, "Generate Orbisk Character", "generateButton"},
        {kOpenCharacter, "&Open Character...", "openCharacterButton"},
        {kKSAreas, "Add / Modify K/S Areas", "ksAreasButton"},
        {kSpells, "Add / Modify Spells", "spellsButton"},
        {kVocations, "Add / Modify Vocations", "vocationsButton"},
        {kRaces, "Miscellaneous Data Tables", "racesButton"},
    };

    auto* column = new QVBoxLayout;
    for (const Item& item : items) {
        auto* button = MakeButton(this, item.id, QString::fromLatin1(item.label),
                                  QString::fromLatin1(item.name));
        button->setEnabled(m_screens.count(item.id) != 0);
        const int id = item.id;
        connect(button, &QPushButton::clicked, this, [this, id] { RunScreen(id); });
        column->addWidget(button);
        m_buttons[id] = button;
    }

    auto* quit = new QPushButton(QStringLiteral("QUIT"), this);
    SetControlId(quit, kQuit, QStringLiteral("quitButton"));
    // Enter presses QUIT as long as no other button has taken over as the default.
    quit->setDefault(true);
    connect(quit, &QPushButton::clicked, this, [this] {
        Q_EMIT quitRequested();
        // done() closes the dialog without passing through reject(), which would emit
        // quitRequested a second time.
        done(QDialog::Accepted);
    });
    m_buttons[kQuit] = quit;

    auto* quitRow = new QHBoxLayout;
    quitRow->addStretch();
    quitRow->addWidget(quit);
    quitRow->addStretch();

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(column);
    outer->addSpacing(12);
    outer->addLayout(quitRow);
    // Holds the window at the size its layout asks for, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// Covers QUIT as well; an id without a button gives null.
QPushButton* CMainMenuDlg::Button(int id) const {
    const auto it = m_buttons.find(id);
    return it == m_buttons.end() ? nullptr : it->second;
}

void CMainMenuDlg::RunScreen(int id) {
    const auto it = m_screens.find(id);
    // Returning before hide() keeps the menu visible when an id has no factory.
    if (it == m_screens.end())
        return;
    // The menu goes before the screen is made: a screen that reports on its
    // tables as it starts shows its message with the menu out of the way.
    const QRect where = geometry();
    hide();
    std::unique_ptr<QDialog> screen = it->second(this);
    // Null means the factory has already run its screens itself.
    if (screen)
        screen->exec();
    // Set before show(), so the menu reappears where it was rather than where the window system
    // would put it.
    setGeometry(where);
    show();
    // The unique_ptr deletes the screen even if it is a child of the menu; Qt then takes it off
    // the parent's list, so it is not deleted twice.
    screen.reset();
}

void CMainMenuDlg::reject() {
    // Escape and the window's Close end the program as QUIT does.
    Q_EMIT quitRequested();
    QDialog::reject();
}

} // namespace vantarrows
