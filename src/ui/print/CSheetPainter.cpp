/*
 * Paints the pages of a sheet on a printer or PDF device, one device page for each sheet page,
 * under a heading with the title and page number. Paint measures the page's widest line and its
 * number of lines, takes the largest font size up to kLargestPointSize at which both fit, and then
 * draws line by line. The size is worked out for each page anew, so a crowded page can come out
 * smaller than its neighbours.
 */
#include "ui/print/CSheetPainter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLocale>
#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace vantarrows {

namespace {

constexpr double kMarginMillimetres = 15.0;

} // namespace

CSheetPainter::CSheetPainter(std::vector<CSheetPage> pages, QString title)
    : m_pages(std::move(pages)), m_title(std::move(title)) {
    // A device page is painted even for a sheet with no page at all.
    if (m_pages.empty())
        m_pages.emplace_back();
}

QFont CSheetPainter::SheetFont() {
    static const QString kFamily = QStringLiteral("DejaVu Sans Mono");
    // Columns line up only in a fixed-width font, so the fallback is the system's fixed font, not
    // its general one.
    QFont font = QFontDatabase::hasFamily(kFamily)
                     ? QFont(kFamily)
                     : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setKerning(false);
    // Unhinted glyphs scale evenly, so a smaller size keeps the columns true.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(kLargestPointSize);
    return font;
}

QPageLayout CSheetPainter::PageLayoutFor(const QLocale& locale) {
    // Only the US measurement system gets Letter; the British imperial one gets A4 like the metric
    // locales.
    const QPageSize size(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                 : QPageSize::A4);
    const QMarginsF margins(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres,
                            kMarginMillimetres);
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

QString CSheetPainter::HeadingRight(int number) const {
    return QStringLiteral("Page %1 of %2").arg(number).arg(m_pages.size());
}

bool CSheetPainter::Paint(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The device's width and height leave out the page margins, so the area starts at 0, 0.
    const QRectF area(0, 0, device.width(), device.height());

    for (std::size_t index = 0; index < m_pages.size(); ++index) {
        // The painter begins on a first page already, so asking for one there would leave a blank
        // sheet in front.
        if (index > 0)
            device.newPage();
        const CSheetPage& page = m_pages[index];
        const QString right = HeadingRight(static_cast<int>(index) + 1);
        // The page number and a space before it set the least width: "Page 1 of 2" has 11
        // characters, so at least 12 columns are allowed for even when the lines are shorter.
        std::size_t columns = static_cast<std::size_t>(right.size()) + 1;
        for (const std::string& line : page.lines)
            columns = std::max(columns, LineColumns(line));
        // The heading line and the blank line below it come first.
        const double rows = static_cast<double>(page.lines.size() + kHeadingLines);

        QFont font = SheetFont();
        const QFontMetricsF largest(font, &device);
        const double wide =
            static_cast<double>(columns) * largest.horizontalAdvance(QLatin1Char('M'));
        // The tighter direction decides, and the 1.0 keeps a small page from being enlarged. Text
        // 1.25 times as wide as the area gives 0.8; if the height gives 0.9, the size is 0.8 of
        // the largest.
        double points =
            kLargestPointSize *
            std::min({1.0, area.width() / wide, area.height() / (rows * largest.lineSpacing())});
        font.setPointSizeF(points);
        // Rounding in the font's metrics may leave a line a hair too wide.
        for (int tries = 0; tries < 20; ++tries) {
            const QFontMetricsF metrics(font, &device);
            if (static_cast<double>(columns) * metrics.horizontalAdvance(QLatin1Char('M')) <=
                    area.width() &&
                rows * metrics.lineSpacing() <= area.height())
                break;
            // Each try takes off 2 percent, so all 20 together would bring the size down to about
            // two thirds of the estimate.
            points *= 0.98;
            font.setPointSizeF(points);
        }
        painter.setFont(font);
        const QFontMetricsF metrics(font, &device);

        // The heading: the character's name, and the page number at the right edge.
        double baseline = area.top() + metrics.ascent();
        const double rightWidth = metrics.horizontalAdvance(right);
        // A long title is cut with an ellipsis a space short of the page number; the lower bound
        // of 0 keeps the width from going negative.
        painter.drawText(
            QPointF(area.left(), baseline),
            metrics.elidedText(m_title, Qt::ElideRight,
                               std::max(0.0, area.width() - rightWidth -
                                                 metrics.horizontalAdvance(QLatin1Char(' ')))));
        painter.drawText(QPointF(area.right() - rightWidth, baseline), right);
        baseline += kHeadingLines * metrics.lineSpacing();

        for (const std::string& line : page.lines) {
            // An empty line draws nothing but still moves the baseline down, which keeps the
            // sheet's vertical spacing.
            if (!line.empty())
                painter.drawText(
                    QPointF(area.left(), baseline),
                    QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
            baseline += metrics.lineSpacing();
        }
    }
    return painter.end();
}

} // namespace vantarrows
