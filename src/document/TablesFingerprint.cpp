/*
 * Reads four table files in a fixed order and joins the size and hash of each, or the word none,
 * into one string, so two folders can be compared by comparing text.
 */
#include "document/TablesFingerprint.h"

#include "core/CFileOpener.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace vantarrows {

std::string TablesFingerprint(const std::filesystem::path& folder) {
    static constexpr const char* kTables[] = {"skill.lst", "Spell.lst", "voc.lst", "Misc.lst"};
    std::string fingerprint;
    for (const char* table : kTables) {
        if (!fingerprint.empty())
            fingerprint += "; ";
        fingerprint += table;
        const auto path = CFileOpener::Disk().Locate(folder, table);
        // With an error code passed in, a failed look at the file counts as not regular and gives
        // "none" instead of an exception.
        std::error_code error;
        if (!path || !std::filesystem::is_regular_file(*path, error)) {
            fingerprint += " none";
            continue;
        }
        std::ifstream in(*path, std::ios::binary);
        // FNV-1a over the bytes: enough to tell one set of tables from another.
        std::uint64_t hash = 14695981039346656037ull;
        std::uint64_t size = 0;
        std::array<char, 65536> block{};
        while (in) {
            in.read(block.data(), static_cast<std::streamsize>(block.size()));
            // The last read usually comes up short, so gcount and not the block size says how many
            // bytes to hash.
            const auto got = static_cast<std::size_t>(in.gcount());
            for (std::size_t i = 0; i < got; ++i) {
                hash ^= static_cast<unsigned char>(block[i]);
                hash *= 1099511628211ull;
            }
            size += got;
        }
        // Sixteen hex digits for 64 bits, and the closing zero.
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
        fingerprint += " " + std::to_string(size) + " " + hex;
    }
    return fingerprint;
}

} // namespace vantarrows
