// The PDF of a sheet read back with poppler's tools: the same characters in
// the same columns as the plain sheet, page by page, with its font embedded.

#include "rules/CPerson.h"
#include "TestData.h"
#include "TestFiles.h"
#include "screens/SheetFile.h"
#include "sheet/SheetPages.h"
#include "ui/print/CPdfSheetWriter.h"
#include "ui/print/CSheetPainter.h"

#include "CScriptedDice.h"
#include "CTempDir.h"
#include "PdfText.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using vantarrows::test::ReadBytes;

using namespace vantarrows;

namespace {

namespace fs = std::filesystem;
using Lines = test::PdfLines;
using test::Normalised;
using test::PdfInfoField;
using test::PdfPages;
using test::Quoted;
using test::RunTool;

// Turns sheets into PDF files and compares what poppler reads back with the pages SplitSheetPages
// makes of the same text, so the splitter is the reference and the rendering is what is tested.
// The golden sheets take the whole path through a write job and the writer to disk; the edge cases
// call Render themselves, to choose title and paper, and then save the bytes. The paper test needs
// no PDF.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

fs::path GoldenSheet(const std::string& name) {
    return vantarrows::test::TestDataDir() / ".." / "sheet" / "golden" / name /
           "expected.vz";
}

class SheetPdf : public testing::TestWithParam<const char*> {};

TEST_P(SheetPdf, ReadsBackAsThePlainSheetPageByPage) {
    const std::string sheet = ReadBytes(GoldenSheet(GetParam()));
    // Stops here on an empty golden file, since an empty sheet still makes a page and the
    // comparison would then show nothing.
    ASSERT_FALSE(sheet.empty()) << GoldenSheet(GetParam());

    test::CScriptedDice dice;
    CPerson person(dice);
    person.m_name = "Mira Vantel";
    // The sheet's text comes from this lambda and not from the person, whose name is used below as
    // the title.
    CWriteJob job(person, [&] { return std::optional<std::string>(sheet); });
    test::CTempDir dir;
    const fs::path target = dir / "sheet.pdf";
    ASSERT_EQ(CPdfSheetWriter().Write(job, target, CFileOpener::Disk()), "");

    const std::vector<CSheetPage> expected = SplitSheetPages(sheet);
    const std::vector<Lines> pages = PdfPages(target, person.m_name);
    // The loop indexes both lists by the same i, so a differing page count must end the test
    // first.
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], Normalised(expected[i].lines)) << "page " << i + 1;

    EXPECT_EQ(PdfInfoField(target, "Pages"), std::to_string(expected.size()));
    EXPECT_EQ(PdfInfoField(target, "Title"), person.m_name);
    EXPECT_EQ(PdfInfoField(target, "Creator"), "Vantarrows");

    // Every font is embedded, and the sheet's is the one the program depends on.
    const Lines fonts = SplitLines(RunTool("pdffonts " + Quoted(target) + " 2>&1"));
    // pdffonts prints two heading lines before the first font, so more than two lines means at
    // least one font, and the loop starts at 2.
    ASSERT_GT(fonts.size(), 2u) << RunTool("pdffonts " + Quoted(target) + " 2>&1");
    bool sheetFont = false;
    for (std::size_t i = 2; i < fonts.size(); ++i) {
        if (fonts[i].empty())
            continue;
        EXPECT_NE(fonts[i].find(" yes "), std::string::npos) << fonts[i];
        // A search within the line, because the name of an embedded subset carries a prefix, as in
        // ABCDEF+DejaVuSansMono. One match is enough; other fonts may stand beside it.
        sheetFont = sheetFont || fonts[i].find("DejaVuSansMono") != std::string::npos;
    }
    EXPECT_TRUE(sheetFont);
}

INSTANTIATE_TEST_SUITE_P(GoldenSheets, SheetPdf,
                         testing::Values("mage", "priest", "mage-priest", "no-areas", "details"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             // GoogleTest allows no hyphen in a test name: "mage-priest" becomes
                             // "magepriest". Names must still differ once their hyphens are gone.
                             std::erase(name, '-');
                             return name;
                         });

// A line far wider than the page is set smaller, never cut, and an empty
// sheet is still one page.
TEST(SheetPdfEdges, WideLineWholeAndEmptySheetOnePage) {
    test::CTempDir dir;
    // 188 characters with a mark at each end, so a cut on either side shows in the text read back.
    const std::string wide = "START" + std::string(180, '-') + "END";
    // The first sheet ends in a form feed yet expects one page: a closing form feed opens no
    // further page. The second expects one page without lines.
    const std::vector<std::pair<std::string, std::vector<Lines>>> cases = {
        {"short\r\n" + wide + "\r\n\f", {{"short", wide}}},
        {"", {{}}},
    };
    for (const auto& [sheet, pages] : cases) {
        std::string failure;
        const QByteArray pdf =
            CPdfSheetWriter::Render(SplitSheetPages(sheet), QStringLiteral("Edge"),
                                    CSheetPainter::PageLayoutFor(QLocale::c()), failure);
        ASSERT_EQ(failure, "");
        const fs::path target = dir / "edge.pdf";
        // The length is passed along because PDF data may hold zero bytes, at which a plain C
        // string would end.
        ASSERT_EQ(WriteFileSafely(target, std::string_view(pdf.constData(),
                                                           static_cast<std::size_t>(pdf.size()))),
                  "");
        EXPECT_EQ(PdfPages(target, "Edge"), pages);
    }
}

TEST(SheetPdfEdges, PaperFollowsTheLocale) {
    // The first two share a language and differ only in country, so the paper must follow the
    // country.
    const struct {
        QLocale locale;
        QPageSize::PageSizeId size;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
                 {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
                 {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4}};
    for (const auto& c : cases)
        EXPECT_EQ(CSheetPainter::PageLayoutFor(c.locale).pageSize().id(), c.size)
            << c.locale.name().toStdString();
}

} // namespace
