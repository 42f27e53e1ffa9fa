/*
 * Takes a character to disk: a writer turns the job into bytes, drawing on the job's sheet text if
 * it needs it, and the finished bytes then go to the target.
 */
#include "screens/CCharacterWriter.h"

#include "screens/SheetFile.h"

#include <algorithm>
#include <stdexcept>

namespace vantarrows {

const std::optional<std::string>& CWriteJob::Sheet() {
    if (!m_composed) {
        // Set before composing, so a failed attempt counts as well: later calls return the same
        // empty sheet instead of composing again.
        m_composed = true;
        m_sheet = m_compose();
    }
    return m_sheet;
}

std::string CCharacterWriter::Write(CWriteJob& job, const std::filesystem::path& target, CFileOpener& opener) const {
    std::string bytes;
    if (std::string failure = Bytes(job, bytes); !failure.empty())
        return failure;
    return WriteFileSafely(target, bytes, opener);
}

CWriterList& CWriterList::Add(std::unique_ptr<CCharacterWriter> writer) {
    // Find ignores letter case, so "PDF" is refused once "pdf" is listed; the throw leaves the
    // list as it was.
    if (!writer || writer->Extension().empty() || Find(writer->Extension()))
        throw std::invalid_argument("a writer needs an extension of its own");
    m_writers.push_back(std::move(writer));
    return *this;
}

std::optional<std::size_t> CWriterList::Find(std::string_view extension) const {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < m_writers.size(); ++i) {
        const std::string own = m_writers[i]->Extension();
        if (std::equal(own.begin(), own.end(), extension.begin(), extension.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }))
            return i;
    }
    return std::nullopt;
}

} // namespace vantarrows
