#pragma once
// What every table editor screen does alike: it makes its model over the
// generation context, hands each event to the model, shows the result and
// closes once the model has ended; closing the window or Escape is the
// model's Cancel. The behaviour is the model's; each editor builds its own
// widgets and shows its own fields.

#include "ui/CQtScreenRunner.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace vantarrows {

struct CGenerationContext;

template <typename TModel>
class CEditorDlg : public QDialog {
public:
    TModel& Model() { return m_model; }

    void reject() override {
        m_model.OnCancel();
        QDialog::reject();
    }

protected:
    CEditorDlg(CGenerationContext& context, const QString& name, const QString& title, QWidget* parent)
        : QDialog(parent), m_model(context) {
        setObjectName(name);
        setWindowTitle(title);
    }

    // Opens the table and shows its first record; called once the widgets are built.
    void Open() {
        m_model.OnOpen();
        Refresh();
    }
    // Runs one event of the model, shows the result and closes once it ended.
    void Forward(const std::function<void()>& event) {
        event();
        Refresh();
        CloseIfEnded(*this, m_model);
    }
    virtual void Refresh() = 0;

    TModel m_model;
};

} // namespace vantarrows
