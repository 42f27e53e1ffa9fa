#pragma once
// Paints the pages of a sheet on any paged device: the PDF writer, a
// printer, the print preview. Each page is set in a monospaced font sized so
// that its widest line and all of its lines fit the printable area. A
// heading line (the character's name, page n of m) and a blank line come
// above the sheet's own lines, which keep their columns and their rows.

#include "sheet/SheetPages.h"

#include <QFont>
#include <QPageLayout>
#include <QString>

#include <vector>

class QLocale;
class QPagedPaintDevice;

namespace vantarrows {

class CSheetPainter {
public:
    // The largest size the sheet's lines are set in; a page whose lines are
    // wider or more than fit at this size gets a smaller one.
    static constexpr double kLargestPointSize = 10.0;
    // The heading line and the blank line after it.
    static constexpr int kHeadingLines = 2;

    CSheetPainter(std::vector<CSheetPage> pages, QString title);

    // Paints every page, starting a new device page for each but the first.
    // False when the device cannot be painted on.
    bool Paint(QPagedPaintDevice& device) const;

    const std::vector<CSheetPage>& Pages() const { return m_pages; }
    const QString& Title() const { return m_title; }
    // The right-hand side of the heading of page number (from 1).
    QString HeadingRight(int number) const;

    // The font of the sheet: DejaVu Sans Mono, which the program depends
    // on, else the system's fixed-pitch font.
    static QFont SheetFont();
    // A4, or Letter where the locale measures in US units, with margins.
    static QPageLayout PageLayoutFor(const QLocale& locale);

private:
    std::vector<CSheetPage> m_pages;
    QString m_title;
};

} // namespace vantarrows
