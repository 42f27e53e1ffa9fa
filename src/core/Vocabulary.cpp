#include "core/Vocabulary.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace vantarrows {

const std::array<std::string_view, kValueCount> kValueNames = {
    "MMCap", "MMPow", "MMSpd", "MRCap", "MRPow", "MRSpd", "PMCap", "PMPow", "PMSpd",
    "PNCap", "PNPow", "PNSpd", "SMCap", "SMPow", "SMSpd", "SPCap", "SPPow", "SPSpd",
    "MM",    "MR",    "PM",    "PN",    "SM",    "SP",    "M",     "P",     "S"};

std::string_view NameOfCode(int code) {
    if (code < 1 || code > kValueCount)
        return {};
    return kValueNames[static_cast<size_t>(code - 1)];
}

namespace {

int Search(std::string_view name) {
    if (name.empty())
        return -1;
    constexpr std::string_view traits = "MPS";
    constexpr std::string_view pairs = "MMMRPMPNSMSP";
    constexpr std::string_view attributes = "MMCapMMPowMMSpdMRCapMRPowMRSpdPMCapPMPowPMSpd"
                                            "PNCapPNPowPNSpdSMCapSMPowSMSpdSPCapSPPowSPSpd";
    if (auto p = traits.find(name); p != std::string_view::npos)
        return kFirstTrait + static_cast<int>(p);
    if (auto p = pairs.find(name); p != std::string_view::npos)
        return kFirstPair + static_cast<int>(p / 2);
    if (auto p = attributes.find(name); p != std::string_view::npos)
        return static_cast<int>(p / 5);
    return -1;
}

// A text of one to five bytes as one number, its length in the top byte.
std::uint64_t Packed(std::string_view name) {
    std::uint64_t key = static_cast<std::uint64_t>(name.size()) << 56;
    for (std::size_t i = 0; i < name.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    return key;
}

} // namespace

int ValueIndex(std::string_view name) {
    // The 27 names themselves, which is what records hold, are known by
    // their letters, each with what the search gives it; other texts are searched.
    static const auto known = [] {
        std::array<std::pair<std::uint64_t, int>, kValueCount> names{};
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = {Packed(kValueNames[i]), Search(kValueNames[i])};
        std::sort(names.begin(), names.end());
        return names;
    }();
    if (!name.empty() && name.size() <= 5) {
        const std::uint64_t key = Packed(name);
        const auto at = std::lower_bound(known.begin(), known.end(), std::pair<std::uint64_t, int>{key, -1});
        if (at != known.end() && at->first == key)
            return at->second;
    }
    return Search(name);
}

std::string_view TraitWord(char letter) {
    switch (letter) {
    case 'M':
        return "Mental";
    case 'P':
        return "Physical";
    default:
        return "Spiritual";
    }
}

char TraitLetter(std::string_view word) {
    const char first = word.empty() ? '\0' : word.front();
    return first == 'M' || first == 'P' ? first : 'S';
}

int TraitSlot(char letter) {
    return letter == 'M' ? 0 : letter == 'P' ? 1 : 2;
}

std::string_view DisplayLabel(int valueIndex) {
    static constexpr std::array<std::string_view, 9> labels = {
        "Mnemonic", "Reasoning", "Muscular", "Neural",   "Metaphysical",
        "Psychic",  "Mental",    "Physical", "Spiritual"};
    if (valueIndex < kFirstPair || valueIndex >= kValueCount)
        return {};
    return labels[static_cast<size_t>(valueIndex - kFirstPair)];
}

} // namespace vantarrows
