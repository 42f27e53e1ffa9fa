#include "ui/CScreenFitter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vantarrows {

namespace {

const QString& BodyName() {
    static const QString name = QStringLiteral("screenFitScrollArea");
    return name;
}

QScrollArea* Body(const QDialog& dialog) {
    return dialog.findChild<QScrollArea*>(BodyName(), Qt::FindDirectChildrenOnly);
}

// The room a dialog has on its screen, less the window manager's frame and
// title bar (not known before the first show; then a generous allowance).
QSize Room(const QDialog& dialog) {
    const QScreen* screen = dialog.screen();
    if (screen == nullptr)
        return {};
    QSize frame(16, 48);
    if (dialog.isVisible() && dialog.frameGeometry() != dialog.geometry())
        frame = dialog.frameGeometry().size() - dialog.geometry().size();
    return screen->availableGeometry().size() - frame;
}

} // namespace

CScreenFitter::CScreenFitter(QObject* parent) : QObject(parent) {}

void CScreenFitter::Install() {
    static bool installed = false;
    if (installed || qApp == nullptr)
        return;
    installed = true;
    qApp->installEventFilter(new CScreenFitter(qApp));
}

bool CScreenFitter::IsFitted(const QDialog& dialog) {
    return Body(dialog) != nullptr;
}

void CScreenFitter::Fit(QDialog& dialog) {
    if (!dialog.isWindow() || IsFitted(dialog) || qobject_cast<QMessageBox*>(&dialog) != nullptr)
        return;
    QLayout* layout = dialog.layout();
    const QSize room = Room(dialog);
    if (layout == nullptr || !room.isValid())
        return;
    layout->activate();
    const QSize needed = dialog.minimumSize().expandedTo(dialog.minimumSizeHint());
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return;

    // The dialog's own layout, with every widget it places, moves into the
    // scroll area's page; the controls keep their names, ids and focus order.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("screenFitPage"));
    page->setLayout(layout);
    auto* body = new QScrollArea(&dialog);
    body->setObjectName(BodyName());
    body->setFrameShape(QFrame::NoFrame);
    body->setWidgetResizable(true);
    body->setWidget(page);
    dialog.setMinimumSize(0, 0);
    dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* outer = new QVBoxLayout(&dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body);
    // Shown already when the dialog is: a new child of a visible window is not.
    body->show();

    QSize size = page->sizeHint().expandedTo(page->minimumSizeHint());
    if (size.height() > room.height())
        size.rwidth() += body->verticalScrollBar()->sizeHint().width();
    if (size.width() > room.width())
        size.rheight() += body->horizontalScrollBar()->sizeHint().height();
    dialog.resize(size.boundedTo(room));
}

bool CScreenFitter::eventFilter(QObject* watched, QEvent* event) {
    // Show comes before the window is mapped and before the dialog centres
    // itself, so it is centred at its fitted size.
    if (event->type() == QEvent::Show && watched->isWidgetType())
        if (auto* dialog = qobject_cast<QDialog*>(watched))
            Fit(*dialog);
    return QObject::eventFilter(watched, event);
}

} // namespace vantarrows
