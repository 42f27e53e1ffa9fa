#pragma once
// Cuts the connections from a dialog's children to the dialog itself, so
// that nothing a child signals while the dialog is being destroyed (a field
// losing the focus as the window goes) reaches the half-destroyed dialog.

#include <QObject>

namespace vantarrows {

inline void DisconnectChildren(QObject* dialog) {
    const auto children = dialog->findChildren<QObject*>();
    for (QObject* child : children)
        QObject::disconnect(child, nullptr, dialog, nullptr);
}

} // namespace vantarrows
