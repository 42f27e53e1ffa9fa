/*
 * Plays modal dialogs from within a test. The runner's show hook looks up a handler by the
 * dialog's object name and queues it, so that it runs in the event loop of the screen that the
 * test is waiting on. Handlers therefore have to be in m_handlers before a screen is run. Models
 * share the person, the tables and the message boxes through m_context, and Held and Messages turn
 * the outcome into string lists that can be compared. The free functions drive list widgets with
 * simulated mouse events.
 */
#pragma once
// The objects a dialog of the attribute, age, K/S pick or Steep point screen
// works on: small tables in a temporary folder, scripted dice, the message
// box funnel sent to a scripted prompter, the generation context and a Qt
// screen runner that knows these dialogs.

#include "CScriptedDice.h"
#include "WizardTables.h"
#include "rules/CPerson.h"
#include "screens/CAgeModel.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CGenerationContext.h"
#include "screens/CKSPickModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "screens/CScriptedPrompter.h"
#include "ui/CMessageBox.h"
#include "ui/CQtScreenRunner.h"
#include "wizard/CAgeDlg.h"
#include "wizard/CEnhancedSteepDlg.h"
#include "wizard/CKSPickDlg.h"
#include "wizard/CPickOneDlg.h"
#include "wizard/CPointsDlg.h"

#include <QListWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace vantarrows::test {

// The script is global to CMessageBox, and the destructor sets it to null instead of restoring an
// earlier one, so two installers must not overlap.
struct CScriptInstaller {
    explicit CScriptInstaller(CPrompter* script) { CMessageBox::SetScript(script); }
    ~CScriptInstaller() { CMessageBox::SetScript(nullptr); }
};

class CWizardDialogsFixture {
public:
    explicit CWizardDialogsFixture(int addedSteepOption = 0) : m_tables(m_boxes, addedSteepOption) {
        m_runner.Register<CAgeModel, CAgeDlg>();
        m_runner.Register<CKSPickModel, CKSPickDlg>();
        m_runner.Register<CPickOneModel, CPickOneDlg>();
        m_runner.Register<CEnhancedSteepModel, CEnhancedSteepDlg>();
        m_runner.Register<CPointsModel, CPointsDlg>();
        // Each screen the runner opens is played by the handler given for its
        // dialog, from inside the screen's own event loop.
        m_runner.m_onShow = [this](QDialog& dialog) {
            const auto it = m_handlers.find(dialog.objectName());
            // A dialog without a handler is left alone: nothing here plays or closes it.
            if (it == m_handlers.end())
                return;
            auto handler = it->second;
            // The flag is shared because this hook returns before the queued call runs; a local
            // variable would be gone by then.
            auto finished = std::make_shared<bool>(false);
            QObject::connect(&dialog, &QDialog::finished, &dialog,
                             [finished] { *finished = true; });
            // The zero timer defers the handler until events are processed. With the dialog as its
            // context, the call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog, handler, finished] {
                if (!QTest::qWaitForWindowExposed(&dialog))
                    qWarning("dialog not shown");
                handler(dialog);
                // A handler that stopped on a failed check leaves its screen
                // open; close it, so that the test ends and reports.
                if (!*finished) {
                    qWarning("%s left open", qPrintable(dialog.objectName()));
                    dialog.reject();
                }
            });
        };
    }

    void SetAttributes(int value) {
        for (int i = 0; i < kAttributeCount; ++i)
            m_person.m_value[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(value);
        // Must follow the loop, so that the derived values are reckoned from the complete set of
        // attributes.
        m_person.ComputeDerived();
    }
    // Returns false with m_person unchanged when the entry cannot be loaded. Only name, trait word
    // and race are copied, not the vocation's K/S areas.
    bool ChooseVocation(const std::string& name) {
        CVoc& v = m_tables.m_vocations;
        v.m_cursor = v.FindEntry(name);
        if (!v.LoadCurrent())
            return false;
        m_person.m_vocation = v.m_name;
        m_person.m_vocTrait = std::string(TraitWord(v.m_trait));
        m_person.m_race = v.m_race;
        return true;
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& m : m_script.m_messages)
            texts << QString::fromLatin1(m.text.c_str());
        return texts;
    }
    // Gives one text per held area, name and Steep: an area "Magic" at 12 becomes "Magic 12".
    QStringList Held(std::size_t trait) const {
        QStringList held;
        for (const auto& e : m_person.m_ks[trait])
            held << QString::fromLatin1(e->m_name.c_str()) + QStringLiteral(" ") +
                        QString::number(e->m_steep);
        return held;
    }

    // The order of the members counts: each is built from ones above it and destroyed before them,
    // so the installer clears the script while the prompter still exists.
    CScriptedPrompter m_script;
    CScriptInstaller m_installer{&m_script};
    CMessageBox m_boxes;
    CWizardTables m_tables;
    CScriptedDice m_dice;
    CPerson m_person{m_dice};
    CGenerationContext m_context{m_person,          m_tables.m_skills, m_tables.m_vocations,
                                 m_tables.m_spells, m_tables.m_races,  m_boxes};
    CQtScreenRunner m_runner;
    std::map<QString, std::function<void(QDialog&)>> m_handlers;
};

inline QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

inline QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

inline void ClickRow(QListWidget* list, int row) {
    QVERIFY(row >= 0 && row < list->count());
    // A row scrolled out of view has its rectangle outside the viewport, and the click would miss
    // it.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

inline void DoubleClickRow(QListWidget* list, int row) {
    QVERIFY(row >= 0 && row < list->count());
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

inline void DoubleClickText(QListWidget* list, const QString& text) {
    // The match is on the whole text; of several equal rows the first is taken.
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    DoubleClickRow(list, list->row(items.front()));
}

} // namespace vantarrows::test
