/*
 * Shows messages and questions as modal boxes, or passes them to a scripted prompter while one is
 * set. The script is shared by all instances and is checked first in each request, so with one set
 * no box is built here.
 */
#include "ui/CMessageBox.h"

#include "ui/Latin1.h"

#include <QApplication>
#include <QMessageBox>

namespace vantarrows {

namespace {
// Not owned: the prompter must outlive its use here, or be replaced with null first.
CPrompter* g_script = nullptr;

QString CaptionOf(const std::string& caption) {
    // kBlankCaption asks for an empty title, whereas an empty caption selects the application
    // title.
    if (caption == kBlankCaption)
        return QString();
    return caption.empty() ? QString::fromLatin1(CMessageBox::kAppTitle) : FromLatin1(caption);
}

QWidget* ParentOr(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}
} // namespace

void CMessageBox::SetScript(CPrompter* script) { g_script = script; }
CPrompter* CMessageBox::Script() { return g_script; }

void CMessageBox::Show(const std::string& text, const std::string& caption) {
    if (g_script) {
        g_script->Show(text, caption);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, CaptionOf(caption), FromLatin1(text), QMessageBox::Ok,
                    ParentOr(m_parent));
    box.exec();
}

bool CMessageBox::Ask(const std::string& text, const std::string& caption) {
    if (g_script)
        return g_script->Ask(text, caption);
    QMessageBox box(QMessageBox::Question, CaptionOf(caption), FromLatin1(text),
                    QMessageBox::Yes | QMessageBox::No, ParentOr(m_parent));
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

void CMessageBox::RequestQuit() {
    if (g_script) {
        g_script->RequestQuit();
        return;
    }
    // Queued, so the caller finishes its work before exit runs.
    QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

} // namespace vantarrows
