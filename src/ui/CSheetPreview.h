#pragma once
// The print preview of a sheet, on Qt's own preview dialog (zoom, page
// navigation, page setup, Print), and printing through Qt's print dialog.
// Printing to a PDF file goes through the same safe write as Write File.

#include "ui/print/CSheetPainter.h"

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace vantarrows {

class CPrompter;

class CSheetPreview {
public:
    CSheetPreview(CSheetPainter painter, CPrompter& prompter);

    // Shows the preview modally over parent.
    void Run(QWidget* parent);
    // Sets up a preview dialog (for Run, and for tests that drive it).
    void Prepare(QPrintPreviewDialog& dialog);

    // Print: on a computer with no printer set up, first says that the sheet
    // can still be printed to a PDF file, then runs the print dialog and
    // prints what it was told to. True when something was printed.
    bool Print(QWidget* parent, QPrinter& printer);
    // Prints on the printer as the print dialog left it, without a dialog.
    bool PrintOn(QPrinter& printer);

    static constexpr const char* kNoPrinter =
        "No printer is set up on this computer.\n"
        "The sheet can still be printed to a PDF file: choose \"Print to File (PDF)\" "
        "in the print dialog.";

private:
    CSheetPainter m_painter;
    CPrompter& m_prompter;
};

} // namespace vantarrows
