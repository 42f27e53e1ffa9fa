#pragma once
// What every table editor screen does alike: it makes its model over the
// generation context, hands each event to the model, shows the result and
// closes once the model has ended; closing the window or Escape is the
// model's Cancel. The behaviour is the model's; each editor builds its own
// widgets and shows its own fields.

#include "screens/FieldChecks.h"
#include "ui/CQtScreenRunner.h"
#include "ui/Widgets.h"

#include <QDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <QString>

#include <functional>
#include <initializer_list>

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
    // Reads the fields into the model in screen order; false at the first
    // that fails, which keeps the focus.
    virtual bool ReadFields() = 0;
    FieldReader Reader() {
        return [this] { return ReadFields(); };
    }

    // A button that hands its event to the model.
    QPushButton* EventButton(int id, const QString& label, const QString& name, void (TModel::*onClick)()) {
        auto* button = MakeButton(this, id, label, name);
        connect(button, &QPushButton::clicked, this, [this, onClick] { Forward([this, onClick] { (m_model.*onClick)(); }); });
        return button;
    }
    // A button whose event reads the fields as it needs them.
    QPushButton* EventButton(int id, const QString& label, const QString& name,
                             void (TModel::*onClick)(const FieldReader&)) {
        auto* button = MakeButton(this, id, label, name);
        connect(button, &QPushButton::clicked, this,
                [this, onClick] { Forward([this, onClick] { (m_model.*onClick)(Reader()); }); });
        return button;
    }
    // A button whose event comes only once every field has been read.
    QPushButton* ReadingButton(int id, const QString& label, const QString& name, void (TModel::*onClick)()) {
        auto* button = MakeButton(this, id, label, name);
        connect(button, &QPushButton::clicked, this, [this, onClick] {
            if (ReadFields())
                Forward([this, onClick] { (m_model.*onClick)(); });
        });
        return button;
    }
    // The buttons one below the other, the last at the foot.
    static QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> top, QPushButton* foot) {
        auto* column = new QVBoxLayout;
        for (QPushButton* button : top)
            column->addWidget(button);
        column->addStretch();
        column->addWidget(foot);
        return column;
    }

    TModel m_model;
};

} // namespace vantarrows
