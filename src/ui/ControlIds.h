#pragma once
// Every numbered control carries its number as the dynamic property
// "controlId", so that tests and screenshots find it as the screen's
// template numbers it.

#include <QWidget>

namespace vantarrows {

inline constexpr const char* kControlIdProperty = "controlId";

// Sets the number and, when given, the object name (which ends with the widget kind).
void SetControlId(QWidget* widget, int id, const QString& objectName = {});
int ControlId(const QWidget* widget);

// The first widget below root carrying the number id, or null.
QWidget* FindControl(const QWidget* root, int id);

template <typename T>
T* FindControlAs(const QWidget* root, int id) {
    return qobject_cast<T*>(FindControl(root, id));
}

} // namespace vantarrows
