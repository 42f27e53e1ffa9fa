/*
 * Shows a sheet in Qt's preview dialog and sends it to a printer or a PDF file. Run makes the
 * printer and the dialog, and Prepare wires them so that the painter draws the preview and the
 * dialog's Print action calls Print. Print lets the print dialog change the QPrinter, and PrintOn
 * then acts on the settings left in it. A successful print closes the preview; a cancelled or
 * failed one returns to it.
 */
#include "ui/CSheetPreview.h"

#include "screens/CPrompter.h"
#include "screens/SheetFile.h"
#include "ui/print/CPdfSheetWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <filesystem>
#include <string_view>

namespace vantarrows {

CSheetPreview::CSheetPreview(CSheetPainter painter, CPrompter& prompter)
    : m_painter(std::move(painter)), m_prompter(prompter) {}

void CSheetPreview::Prepare(QPrintPreviewDialog& dialog) {
    QPrinter& printer = *dialog.printer();
    printer.setPageLayout(CSheetPainter::PageLayoutFor(QLocale::system()));
    printer.setDocName(m_painter.Title());
    printer.setCreator(QStringLiteral("Vantarrows"));
    dialog.setWindowTitle(QStringLiteral("Preview: ") + m_painter.Title());
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* device) { m_painter.Paint(*device); });
    // The preview's Print goes through Print here, which says when there is
    // no printer and writes a PDF file safely.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // The dialog offers no accessor for its Print action, so it is found by its text, looked up in
    // the dialog's own translation context to match in other languages.
    for (QAction* action : dialog.findChildren<QAction*>()) {
        if (action->text() != printText)
            continue;
        action->setObjectName(QStringLiteral("printAction"));
        // Without this, one click would also run the dialog's own print. It must come before the
        // connect below, which has the dialog as receiver too and would be cut off with the rest.
        QObject::disconnect(action, nullptr, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [this, &dialog] {
            if (Print(&dialog, *dialog.printer()))
                dialog.accept();
        });
    }
}

void CSheetPreview::Run(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("sheetPreviewDialog"));
    Prepare(dialog);
    dialog.exec();
}

bool CSheetPreview::Print(QWidget* parent, QPrinter& printer) {
    // No return here: the print dialog can still print to a file.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        m_prompter.Show(kNoPrinter);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return PrintOn(printer);
}

bool CSheetPreview::PrintOn(QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString name = printer.outputFileName();
        const std::filesystem::path target(QFile::encodeName(name).toStdString());
        std::string failure;
        // The document is made in memory first, and the target is written only when that
        // succeeded. An empty failure means success at both steps.
        const QByteArray pdf = CPdfSheetWriter::Render(m_painter.Pages(), m_painter.Title(),
                                                       printer.pageLayout(), failure);
        if (failure.empty())
            failure = WriteFileSafely(
                target, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
        if (failure.empty())
            return true;
        m_prompter.Show("The sheet could not be printed to " + PathForMessage(target) + ":\n" +
                        failure + ".\nA file already there was left as it was.");
        return false;
    }
    if (m_painter.Paint(printer))
        return true;
    m_prompter.Show("The sheet could not be printed: the printer could not be started.");
    return false;
}

} // namespace vantarrows
