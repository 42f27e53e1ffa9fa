#include "core/Vocabulary.h"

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

int ValueIndex(std::string_view name) {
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
