#pragma once
// The "check DIR" command of vantarrows-data: reads the table files of a
// folder and prints one line for each inconsistency found.

#include <iosfwd>
#include <string>
#include <vector>

namespace vantarrows::datacheck {

// args are the arguments after "check". Prints the findings on out, one a
// line, and failures of reading on err. Exit code: 0 nothing found, 1 an
// inconsistency was found or the folder could not be read, 2 wrong usage.
int RunCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace vantarrows::datacheck
