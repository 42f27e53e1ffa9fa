#pragma once
// The vantarrows-data command line: export a folder's four table files as
// JSON, import JSON into table files, and write the raw K/S import file.
// Export only reads; import and raw-skills replace their output only when
// the whole input is valid and written.

#include "core/CFileOpener.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace vantarrows::data {

class CDataTool {
public:
    CDataTool(std::ostream& out, std::ostream& err, CFileOpener& opener = CFileOpener::Disk())
        : m_out(out), m_err(err), m_opener(opener) {}

    // Runs one command (the arguments after the program name); gives the
    // exit code: 0 done, 1 refused or failed, 2 wrong usage.
    int Run(const std::vector<std::string>& args);

private:
    int Export(const std::vector<std::string>& args);
    int Import(const std::vector<std::string>& args);
    int RawSkills(const std::vector<std::string>& args);
    int Usage(const std::string& problem);

    std::ostream& m_out;
    std::ostream& m_err;
    CFileOpener& m_opener;
};

} // namespace vantarrows::data
