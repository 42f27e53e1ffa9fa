#pragma once
// Reads the four table files of a folder into a data set for the check,
// without changing the folder: no file is created and the spell lists are
// not reconciled with the K/S areas, so the check sees the files as they are.

#include <filesystem>
#include <string>
#include <vector>

#include "core/CReporter.h"
#include "datacheck/CDataSet.h"

namespace vantarrows::datacheck {

struct CDataFolder {
    CDataSet m_data;
    // The table files (by their exact names) that are not in the folder.
    std::vector<std::string> m_missingFiles;
};

// Every live record of each table in its index order. What the tables report
// while reading (a file that cannot be opened or read) goes to reporter.
CDataFolder ReadDataFolder(const std::filesystem::path& folder, CReporter& reporter);

} // namespace vantarrows::datacheck
