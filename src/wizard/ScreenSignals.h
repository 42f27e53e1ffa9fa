#pragma once
// How the signals of a screen's fields reach its model.

#include "screens/CScreenModel.h"
#include "ui/CQtScreenRunner.h"

#include <QDialog>
#include <QObject>

namespace vantarrows {

// Cuts the connections from a dialog's children to the dialog itself, so
// that nothing a child signals while the dialog is being destroyed (a field
// losing the focus as the window goes) reaches the half-destroyed dialog.
inline void DisconnectChildren(QObject* dialog) {
    const auto children = dialog->findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, dialog, nullptr);
}

// Hands one event to the model, then shows the model (refresh) and closes
// the screen if the model has ended. Nothing is handed on while an event
// runs (busy) or after the model has ended: a message box, or the chain's
// screens, take the focus from a field, and that is no edit of the field.
template <typename Event, typename Refresh>
void ForwardEvent(QDialog& screen, const CScreenModel& model, bool& busy, Event&& event,
                  Refresh&& refresh) {
    if (busy || model.Ended())
        return;
    busy = true;
    event();
    busy = false;
    refresh();
    CloseIfEnded(screen, model);
}

} // namespace vantarrows
