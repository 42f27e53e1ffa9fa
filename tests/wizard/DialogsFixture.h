#pragma once
// The generation fixture for the dialogs of the generation screens: the
// message boxes send their texts to the scripted prompter, and a Qt screen
// runner knows the dialogs a screen opens; each screen it opens is played by
// the handler given for its dialog, from inside the screen's own event loop.

#include "CGenerationFixture.h"
#include "screens/CAgeModel.h"
#include "screens/CEnhancedSteepModel.h"
#include "screens/CKSPickModel.h"
#include "screens/CPickOneModel.h"
#include "screens/CPointsModel.h"
#include "ui/CMessageBox.h"
#include "ui/CQtScreenRunner.h"
#include "wizard/CAgeDlg.h"
#include "wizard/CEnhancedSteepDlg.h"
#include "wizard/CKSPickDlg.h"
#include "wizard/CPickOneDlg.h"
#include "wizard/CPointsDlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vantarrows::test {

class CDialogsFixture : public CGenerationFixture {
public:
    explicit CDialogsFixture(int addedSteepOption = 0)
        : CGenerationFixture(addedSteepOption, true, [](CScriptedPrompter& script) {
              CMessageBox::SetScript(&script);
              return std::shared_ptr<CPrompter>(new CMessageBox, [](CPrompter* boxes) {
                  delete boxes;
                  CMessageBox::SetScript(nullptr);
              });
          }) {
        m_runner.Register<CAgeModel, CAgeDlg>();
        m_runner.Register<CKSPickModel, CKSPickDlg>();
        m_runner.Register<CPickOneModel, CPickOneDlg>();
        m_runner.Register<CEnhancedSteepModel, CEnhancedSteepDlg>();
        m_runner.Register<CPointsModel, CPointsDlg>();
        m_runner.m_onShow = [this](QDialog& dialog) {
            const auto it = m_handlers.find(dialog.objectName());
            if (it == m_handlers.end())
                return;
            auto handler = it->second;
            auto finished = std::make_shared<bool>(false);
            QObject::connect(&dialog, &QDialog::finished, &dialog,
                             [finished] { *finished = true; });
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

    // The K/S areas the character holds in a trait, as "name steep".
    QStringList Held(std::size_t trait) const {
        QStringList held;
        for (const auto& e : m_person.m_ks[trait])
            held << QString::fromLatin1(e->m_name.c_str()) + QStringLiteral(" ") +
                        QString::number(e->m_steep);
        return held;
    }

    CQtScreenRunner m_runner;
    std::map<QString, std::function<void(QDialog&)>> m_handlers;
};

inline QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

inline QStringList Texts(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromLatin1(text.c_str());
    return list;
}

// Types text as key presses carrying it, characters beyond ASCII included.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

inline QStringList Rows(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

inline void ClickRow(QListWidget* list, int row) {
    QVERIFY(row >= 0 && row < list->count());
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
    const auto items = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!items.isEmpty(), qPrintable(text));
    DoubleClickRow(list, list->row(items.front()));
}

} // namespace vantarrows::test
