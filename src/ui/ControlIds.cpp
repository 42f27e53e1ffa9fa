/*
 * Stores a control's number as a dynamic property on the widget and finds widgets by it, searching
 * all levels below a root but not the root itself.
 */
#include "ui/ControlIds.h"

#include <QVariant>

namespace vantarrows {

void SetControlId(QWidget* widget, int id, const QString& objectName) {
    widget->setProperty(kControlIdProperty, id);
    if (!objectName.isEmpty())
        widget->setObjectName(objectName);
}

int ControlId(const QWidget* widget) {
    const QVariant v = widget->property(kControlIdProperty);
    // 0 stands for a widget without a number.
    return v.isValid() ? v.toInt() : 0;
}

QWidget* FindControl(const QWidget* root, int id) {
    const auto widgets = root->findChildren<QWidget*>();
    for (QWidget* w : widgets)
        if (ControlId(w) == id)
            return w;
    return nullptr;
}

} // namespace vantarrows
