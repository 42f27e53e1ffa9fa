#pragma once
// The generation fixture for the dialogs of the generation screens: the
// message boxes send their texts to the scripted prompter, and a Qt screen
// runner knows the dialogs a screen opens; each screen it opens is played by
// the handler given for its dialog, from inside the screen's own event loop.

#include "CGenerationFixture.h"
#include "QtWidgetTesting.h"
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

#include <QtTest>

#include <functional>
#include <map>
#include <memory>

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

} // namespace vantarrows::test
