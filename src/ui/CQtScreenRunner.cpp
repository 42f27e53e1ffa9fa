#include "ui/CQtScreenRunner.h"

#include <QApplication>
#include <QVariant>

#include <algorithm>

namespace vantarrows {

void CloseIfEnded(QDialog& screen, const CScreenModel& model) {
    if (!model.Ended())
        return;
    // A hidden screen in its modal loop is shown again, off the screen, so
    // that done() has a window to hide and so ends the loop.
    if (screen.isHidden() && screen.testAttribute(Qt::WA_ShowModal)) {
        screen.setAttribute(Qt::WA_DontShowOnScreen, true);
        screen.show();
    }
    screen.done(model.EndedOk() ? QDialog::Accepted : QDialog::Rejected);
}

QWidget* CQtScreenRunner::HiddenOpener() {
    m_hiddenOpeners.erase(std::remove_if(m_hiddenOpeners.begin(), m_hiddenOpeners.end(),
                                         [](const QPointer<QWidget>& w) { return w.isNull(); }),
                          m_hiddenOpeners.end());
    return m_hiddenOpeners.empty() ? nullptr : m_hiddenOpeners.back().data();
}

std::unique_ptr<QDialog> CQtScreenRunner::MakeDialog(CScreenModel& model, CScreenRunner& runner,
                                                     QWidget* parent) const {
    const auto it = m_factories.find(std::type_index(typeid(model)));
    return it == m_factories.end() ? nullptr : it->second(model, runner, parent);
}

bool CQtScreenRunner::Run(CScreenModel& model) {
    const auto it = m_factories.find(std::type_index(typeid(model)));
    if (it == m_factories.end())
        return false;
    QPointer<QWidget> opener = QApplication::activeModalWidget();
    std::unique_ptr<QDialog> dialog =
        it->second(model, *this, opener ? opener.data() : HiddenOpener());
    // QDialog::hide() would also end the opener's own modal loop, and the
    // opener has to go on running once this screen is done.
    if (opener)
        opener->QWidget::setVisible(false);
    if (m_onShow)
        m_onShow(*dialog);
    if (!model.Ended())
        dialog->exec();
    dialog.reset();
    if (opener) {
        if (opener->property(kStayHiddenProperty).toBool())
            m_hiddenOpeners.emplace_back(opener);
        else
            opener->show();
    }
    return model.EndedOk();
}

} // namespace vantarrows
