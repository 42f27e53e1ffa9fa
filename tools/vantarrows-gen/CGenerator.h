#pragma once
// vantarrows-gen: generates characters with the automatic chooser in place of
// the person, on the same screen models and the same chain as the wizard,
// and writes the sheet of each one into a file of its own.

#include "CGenOptions.h"
#include "screens/CCharacterWriter.h"

#include <iosfwd>
#include <utility>
#include <string>
#include <vector>

namespace vantarrows::gen {

// One message of a screen as standard error shows it: the character it came
// with (0: none yet), the screen, the text, the caption and the answer.
std::string MessageLine(long character, const CAutoChooser::CMessage& message);

class CGenerator {
public:
    static constexpr int kAllWritten = 0;
    static constexpr int kSomeNotWritten = 1;
    static constexpr int kBadStart = 2;

    // out gets the seed and the path of each file written; err every message.
    CGenerator(std::ostream& out, std::ostream& err);

    // The whole program: the command line in, the exit status out.
    int Main(const std::vector<std::string>& args, const EnvLookup& env);
    int Run(const CGenOptions& options);
    // --verify: checks each file; kAllWritten when every one verified.
    int Verify(const CGenOptions& options);

    // Where the starter data is looked for; this program's installation unless set.
    void SetInstall(CDataLocation::CInstall install) { m_install = std::move(install); }

private:
    int Fail(const std::string& why);

    std::ostream& m_out;
    std::ostream& m_err;
    // The formats --format names.
    CWriterList m_writers;
    CDataLocation::CInstall m_install = CDataLocation::ThisProgram();
};

} // namespace vantarrows::gen
