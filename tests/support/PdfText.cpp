/*
 * Shells out to poppler's tools and turns what they print into lines. PdfPages takes the page
 * count from pdfinfo, then runs pdftotext twice a page: once to measure the character width, once
 * to lay the text out at that width. The heading and left margin are checked and cut off on the
 * way. Mismatches are recorded as GoogleTest failures rather than thrown, so PdfPages belongs
 * inside a running test and still returns its pages after one.
 */
#include "PdfText.h"

#include "sheet/SheetPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <locale>
#include <memory>
#include <regex>
#include <sstream>

namespace vantarrows::test {

namespace {

namespace fs = std::filesystem;
using Lines = PdfLines;

std::string TrimRight(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r'))
        line.pop_back();
    return line;
}

// A final newline yields a last empty line, and an empty text yields one empty line: "a\n" gives
// "a" and "". Normalised drops such endings later.
Lines SplitLines(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(
            text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// A missing field counts as 0 pages, which makes PdfPages return an empty vector.
std::size_t PageCount(const fs::path& pdf) {
    const std::string pages = PdfInfoField(pdf, "Pages");
    return pages.empty() ? 0 : std::stoul(pages);
}

// The width of one character on a page, measured on the longest word there.
double Pitch(const fs::path& pdf, std::size_t page) {
    const std::string number = std::to_string(page);
    const std::string boxes =
        RunTool("pdftotext -bbox -f " + number + " -l " + number + " " + Quoted(pdf) + " - 2>&1");
    // Words holding '&' are passed over, since an entity such as &amp; has more characters in the
    // markup than on the page.
    const std::regex word(
        R"rx(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" yMax="[0-9.]+">([^<&]+)</word>)rx");
    double pitch = 0;
    std::size_t longest = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
         it != std::sregex_iterator(); ++it) {
        const std::size_t columns = LineColumns((*it)[3].str());
        // The longest word spreads the rounding of the coordinates over the most columns: 10
        // columns from 72.0 to 132.0 give a pitch of 6. A page with no matching word leaves it at
        // 0.
        if (columns > longest) {
            longest = columns;
            pitch = (std::stod((*it)[2].str()) - std::stod((*it)[1].str())) /
                    static_cast<double>(columns);
        }
    }
    return pitch;
}

} // namespace

std::string RunTool(const std::string& command) {
    std::string out;
    // The deleter closes the pipe on each way out. The exit status is dropped, so callers judge a
    // command by its output alone.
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

// Trimming comes first, so that lines of mere blanks count as empty when the end is cut.
Lines Normalised(const Lines& lines) {
    Lines out;
    for (const std::string& line : lines)
        out.push_back(TrimRight(line));
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

std::vector<Lines> PdfPages(const fs::path& pdf, const std::string& title) {
    std::vector<Lines> pages;
    const std::size_t count = PageCount(pdf);
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string number = std::to_string(i);
        std::ostringstream pitch;
        // The classic locale keeps the decimal point a '.', whatever the global locale, as the
        // number goes into a command line.
        pitch.imbue(std::locale::classic());
        pitch << Pitch(pdf, i);
        std::string text = RunTool("pdftotext -layout -enc UTF-8 -fixed " + pitch.str() + " -f " +
                                   number + " -l " + number + " " + Quoted(pdf) + " - 2>&1");
        // pdftotext ends a page with a form feed. Left in, it would stand as a last line that is
        // not empty and keep Normalised from cutting the blank lines above it.
        if (!text.empty() && text.back() == '\f')
            text.pop_back();
        Lines lines = Normalised(SplitLines(text));
        while (!lines.empty() && lines.front().empty())
            lines.erase(lines.begin());
        const std::string right = "Page " + number + " of " + std::to_string(count);
        if (lines.empty()) {
            // An empty entry keeps page i at index i - 1 for the caller.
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
            // Text left of the heading's indent would lose characters to the cut below, so it is
            // reported first.
            EXPECT_TRUE(line.empty() || line.find_first_not_of(' ') >= margin)
                << "page " << i << ": " << line;
            line.erase(0, std::min(margin, line.size()));
        }
        pages.push_back(Normalised(lines));
    }
    return pages;
}

std::string PdfInfoField(const fs::path& pdf, const std::string& field) {
    // The colon makes the name match whole: "Page" does not find "Pages:". From "Pages:   3" the
    // value is "3".
    for (const std::string& line : SplitLines(RunTool("pdfinfo " + Quoted(pdf) + " 2>&1")))
        if (line.rfind(field + ":", 0) == 0) {
            std::string value = line.substr(field.size() + 1);
            value.erase(0, std::min(value.size(), value.find_first_not_of(' ')));
            return value;
        }
    return {};
}

} // namespace vantarrows::test
