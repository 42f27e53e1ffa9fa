#include "app/CCommandLine.h"

#include <charconv>

namespace vantarrows {

std::optional<std::uint32_t> ParseSeed(const std::string& text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

CCommandLine CCommandLine::Parse(const std::vector<std::string>& args) {
    CCommandLine line;
    for (std::size_t i = 0; i < args.size() && line.m_error.empty(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const std::string& option) -> std::optional<std::string> {
            const std::string prefix = option + "=";
            if (arg.rfind(prefix, 0) == 0)
                return arg.substr(prefix.size());
            if (i + 1 < args.size())
                return args[++i];
            line.m_error = option + " needs a value";
            return std::nullopt;
        };
        if (arg == "--help" || arg == "-h") {
            line.m_help = true;
        } else if (arg == "--seed" || arg.rfind("--seed=", 0) == 0) {
            if (auto v = value("--seed")) {
                line.m_seed = ParseSeed(*v);
                if (!line.m_seed)
                    line.m_error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
            }
        } else if (arg == "--data-dir" || arg.rfind("--data-dir=", 0) == 0) {
            if (auto v = value("--data-dir")) {
                if (v->empty())
                    line.m_error = "--data-dir needs a folder";
                else
                    line.m_dataDir = *v;
            }
        } else {
            line.m_error = "unknown argument '" + arg + "'";
        }
    }
    return line;
}

std::string CCommandLine::Usage(const std::string& program) {
    return "usage: " + program + " [--seed N] [--data-dir DIR] [--help]";
}

} // namespace vantarrows
