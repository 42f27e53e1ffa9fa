#include "ui/CQtScreenRunner.h"

#include <QApplication>

namespace vantarrows {

bool CQtScreenRunner::Run(CScreenModel& model) {
    const auto it = m_factories.find(std::type_index(typeid(model)));
    if (it == m_factories.end())
        return false;
    QPointer<QWidget> opener = QApplication::activeModalWidget();
    std::unique_ptr<QDialog> dialog = it->second(model, *this, opener.data());
    if (opener)
        opener->hide();
    if (m_onShow)
        m_onShow(*dialog);
    if (!model.Ended())
        dialog->exec();
    dialog.reset();
    if (opener)
        opener->show();
    return model.EndedOk();
}

} // namespace vantarrows
