// The PDF of a sheet read back with poppler's tools: the same characters in
// the same columns as the plain sheet, page by page, with its font embedded.

#include "rules/CPerson.h"
#include "screens/SheetFile.h"
#include "sheet/SheetPages.h"
#include "ui/print/CPdfSheetWriter.h"
#include "ui/print/CSheetPainter.h"

#include "CScriptedDice.h"
#include "CTempDir.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace vantarrows;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The standard output of a command line (its arguments already quoted).
std::string RunTool(const std::string& command) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
        out.append(buffer.data(), got);
    return out;
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

std::string TrimRight(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// Lines without trailing blanks, and without the empty lines that end a page.
Lines Normalised(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines)
        out.push_back(TrimRight(line));
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

Lines SplitLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

std::size_t PageCount(const fs::path& pdf) {
    const std::string info = RunTool("pdfinfo " + Quoted(pdf) + " 2>&1");
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoul(info.substr(at + 6));
}

// The width of one character on a page, measured on the longest word there.
double Pitch(const fs::path& pdf, std::size_t page) {
    const std::string number = std::to_string(page);
    const std::string boxes = RunTool("pdftotext -bbox -f " + number + " -l " + number + " " + Quoted(pdf) + " - 2>&1");
    const std::regex word(R"rx(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<&]+)</word>)rx");
    double pitch = 0;
    std::size_t longest = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
        const std::size_t columns = LineColumns((*it)[3].str());
        if (columns > longest) {
            longest = columns;
            pitch = (std::stod((*it)[2].str()) - std::stod((*it)[1].str())) / static_cast<double>(columns);
        }
    }
    return pitch;
}

// The text of each page of a PDF as poppler lays it out at the page's own
// pitch, heading checked and taken off (it is not part of the sheet), and
// the left margin with it.
std::vector<Lines> PdfPages(const fs::path& pdf, const std::string& title) {
    std::vector<Lines> pages;
    const std::size_t count = PageCount(pdf);
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        std::ostringstream pitch;
        pitch.imbue(std::locale::classic());
        pitch << Pitch(pdf, i);
        std::string text = RunTool("pdftotext -layout -enc UTF-8 -fixed " + pitch.str() + " -f " + number + " -l " +
                                   number + " " + Quoted(pdf) + " - 2>&1");
        if (!text.empty() && text.back() == '\f')
            text.pop_back();
        Lines lines = Normalised(SplitLines(text));
        while (!lines.empty() && lines.front().empty())
            lines.erase(lines.begin());
        const std::string right = "Page " + number + " of " + std::to_string(count);
        if (lines.empty()) {
            ADD_FAILURE() << "page " << i << " has no heading";
            pages.emplace_back();
            continue;
        }
        const std::string heading = lines.front();
        const std::size_t margin = heading.find_first_not_of(' ');
        EXPECT_EQ(heading.substr(std::min(margin, heading.size())).rfind(title, 0), 0u) << heading;
        EXPECT_TRUE(heading.size() >= right.size() && heading.ends_with(right)) << heading;
        lines.erase(lines.begin());
        // One blank line divides the heading from the sheet (an empty page has neither).
        if (!lines.empty()) {
            EXPECT_TRUE(lines.front().empty()) << "page " << i;
            lines.erase(lines.begin());
        }
        for (std::string& line : lines) {
            EXPECT_TRUE(line.empty() || line.find_first_not_of(' ') >= margin) << "page " << i << ": " << line;
            line.erase(0, std::min(margin, line.size()));
        }
        pages.push_back(Normalised(lines));
    }
    return pages;
}

std::string InfoField(const std::string& info, const std::string& field) {
    for (const std::string& line : SplitLines(info))
        if (line.rfind(field + ":", 0) == 0) {
            std::string value = line.substr(field.size() + 1);
            value.erase(0, value.find_first_not_of(' '));
            return value;
        }
    return {};
}

fs::path GoldenSheet(const std::string& name) {
    const char* root = std::getenv("VANTARROWS_TEST_DATA");
    return fs::path(root != nullptr ? root : ".") / ".." / "sheet" / "golden" / name / "expected.vz";
}

class SheetPdf : public testing::TestWithParam<const char*> {};

TEST_P(SheetPdf, ReadsBackAsThePlainSheetPageByPage) {
    const std::string sheet = ReadBytes(GoldenSheet(GetParam()));
    ASSERT_FALSE(sheet.empty()) << GoldenSheet(GetParam());

    test::CScriptedDice dice;
    CPerson person(dice);
    person.m_name = "Mira Vantel";
    CWriteJob job(person, [&] { return std::optional<std::string>(sheet); });
    test::CTempDir dir;
    const fs::path target = dir / "sheet.pdf";
    ASSERT_EQ(CPdfSheetWriter().Write(job, target, CFileOpener::Disk()), "");

    const std::vector<CSheetPage> expected = SplitSheetPages(sheet);
    const std::vector<Lines> pages = PdfPages(target, person.m_name);
    ASSERT_EQ(pages.size(), expected.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(pages[i], Normalised(expected[i].lines)) << "page " << i + 1;

    const std::string info = RunTool("pdfinfo " + Quoted(target) + " 2>&1");
    EXPECT_EQ(InfoField(info, "Pages"), std::to_string(expected.size())) << info;
    EXPECT_EQ(InfoField(info, "Title"), person.m_name) << info;
    EXPECT_EQ(InfoField(info, "Creator"), "Vantarrows") << info;

    // Every font is embedded, and the sheet's is the one the program depends on.
    const Lines fonts = SplitLines(RunTool("pdffonts " + Quoted(target) + " 2>&1"));
    ASSERT_GT(fonts.size(), 2u) << RunTool("pdffonts " + Quoted(target) + " 2>&1");
    bool sheetFont = false;
    for (std::size_t i = 2; i < fonts.size(); ++i) {
        if (fonts[i].empty())
            continue;
        EXPECT_NE(fonts[i].find(" yes "), std::string::npos) << fonts[i];
        sheetFont = sheetFont || fonts[i].find("DejaVuSansMono") != std::string::npos;
    }
    EXPECT_TRUE(sheetFont);
}

INSTANTIATE_TEST_SUITE_P(GoldenSheets, SheetPdf,
                         testing::Values("mage", "priest", "mage-priest", "no-areas", "details"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             std::erase(name, '-');
                             return name;
                         });

// A line far wider than the page is set smaller, never cut, and an empty
// sheet is still one page.
TEST(SheetPdfEdges, WideLineWholeAndEmptySheetOnePage) {
    test::CTempDir dir;
    const std::string wide = "START" + std::string(180, '-') + "END";
    const std::vector<std::pair<std::string, std::vector<Lines>>> cases = {
        {"short\r\n" + wide + "\r\n\f", {{"short", wide}}},
        {"", {{}}},
    };
    for (const auto& [sheet, pages] : cases) {
        std::string failure;
        const QByteArray pdf = CPdfSheetWriter::Render(SplitSheetPages(sheet), QStringLiteral("Edge"),
                                                       CSheetPainter::PageLayoutFor(QLocale::c()), failure);
        ASSERT_EQ(failure, "");
        const fs::path target = dir / "edge.pdf";
        ASSERT_EQ(WriteFileSafely(target, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))),
                  "");
        EXPECT_EQ(PdfPages(target, "Edge"), pages);
    }
}

TEST(SheetPdfEdges, PaperFollowsTheLocale) {
    const struct {
        QLocale locale;
        QPageSize::PageSizeId size;
    } cases[] = {{QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
                 {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4},
                 {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4}};
    for (const auto& c : cases)
        EXPECT_EQ(CSheetPainter::PageLayoutFor(c.locale).pageSize().id(), c.size) << c.locale.name().toStdString();
}

} // namespace
