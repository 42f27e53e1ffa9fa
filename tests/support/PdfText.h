#pragma once
// A PDF read back with poppler's tools (pdfinfo, pdftotext, pdffonts), as a
// player's viewer would show it: the text of each page laid out in columns.

#include <filesystem>
#include <string>
#include <vector>

namespace vantarrows::test {

using PdfLines = std::vector<std::string>;

// The standard output of a command line (its arguments already quoted).
std::string RunTool(const std::string& command);
std::string Quoted(const std::filesystem::path& path);

// Lines without trailing blanks, and without the empty lines that end a page.
PdfLines Normalised(const PdfLines& lines);

// The text of each page of a sheet's PDF, at the page's own character
// pitch, its heading (title at the left, "Page n of m" at the right, then a
// blank line) checked and taken off, and the left margin with it, so that it
// compares with the page of the plain sheet.
std::vector<PdfLines> PdfPages(const std::filesystem::path& pdf, const std::string& title);

// A field of pdfinfo ("Title", "Pages", "Creator"); empty when missing.
std::string PdfInfoField(const std::filesystem::path& pdf, const std::string& field);

} // namespace vantarrows::test
