#include "ui/print/CPdfSheetWriter.h"

#include "rules/CPerson.h"
#include "screens/SheetFile.h"
#include "ui/print/CSheetPainter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLocale>
#include <QPdfWriter>

#include <cstdio>
#include <memory>
#include <string_view>

namespace vantarrows {

namespace {

// A command-line tool reports its own failures: the notes Qt's start
// prints (where the runtime folder is, and the like) would only add to them.
QtMessageHandler g_qtMessages = nullptr;

void KeepSeriousMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtCriticalMsg && type != QtFatalMsg)
        return;
    if (g_qtMessages != nullptr)
        g_qtMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

// Text can only be laid out under a GUI application. A command-line tool
// has none, so the first PDF it writes starts one on the offscreen
// platform, which needs no display, and keeps it for the rest of the run;
// it goes at exit, before the Qt state it made, and frees the font caches.
bool HasPaintingApplication() {
    if (QCoreApplication::instance() == nullptr) {
        g_qtMessages = qInstallMessageHandler(KeepSeriousMessages);
        static int argc = 3;
        static char program[] = "vantarrows";
        static char option[] = "-platform";
        static char platform[] = "offscreen";
        static char* argv[] = {program, option, platform, nullptr};
        static const std::unique_ptr<QGuiApplication> application =
            std::make_unique<QGuiApplication>(argc, argv);
    }
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

QByteArray CPdfSheetWriter::Render(const std::vector<CSheetPage>& pages, const QString& title,
                                   const QPageLayout& layout, std::string& failure) {
    if (!HasPaintingApplication()) {
        failure = "a PDF cannot be made without the program's display side";
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Vantarrows"));
        pdf.setPageLayout(layout);
        if (!CSheetPainter(pages, title).Paint(pdf)) {
            failure = "the PDF could not be made";
            return {};
        }
    }
    if (bytes.isEmpty())
        failure = "the PDF could not be made";
    return bytes;
}

std::string CPdfSheetWriter::Bytes(CWriteJob& job, std::string& bytes) const {
    const std::optional<std::string>& sheet = job.Sheet();
    if (!sheet)
        return "the sheet could not be composed";
    const std::string& name = job.Person().m_name;
    std::string failure;
    const QByteArray pdf =
        Render(SplitSheetPages(*sheet),
               QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
               CSheetPainter::PageLayoutFor(QLocale::system()), failure);
    if (pdf.isEmpty())
        return failure;
    bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    return {};
}

} // namespace vantarrows
