#include "core/Vocabulary.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantarrows {

constexpr std::array<std::string_view, kValueCount> kValueNames = {
    "MMCap", "MMPow", "MMSpd", "MRCap", "MRPow", "MRSpd", "PMCap", "PMPow", "PMSpd",
    "PNCap", "PNPow", "PNSpd", "SMCap", "SMPow", "SMSpd", "SPCap", "SPPow", "SPSpd",
    "MM",    "MR",    "PM",    "PN",    "SM",    "SP",    "M",     "P",     "S"};

std::string_view NameOfCode(int code) {
    if (code < 1 || code > kValueCount)
        return {};
    return kValueNames[static_cast<size_t>(code - 1)];
}

namespace {

constexpr int Search(std::string_view name) {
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
constexpr std::uint64_t Packed(std::string_view name) {
    std::uint64_t key = static_cast<std::uint64_t>(name.size()) << 56;
    for (std::size_t i = 0; i < name.size(); ++i)
        key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    return key;
}

// The 27 names themselves, which is what records hold, each with what the
// search gives it, in a table of 64 places by a hash of their letters; a
// place taken goes on to the next.
struct CKnownNames {
    static constexpr std::size_t kPlaces = 64;
    static constexpr std::size_t Place(std::uint64_t key) { return (key * 0x9E3779B97F4A7C15u) >> 58; }

    constexpr CKnownNames() {
        for (const std::string_view name : kValueNames) {
            const std::uint64_t key = Packed(name);
            std::size_t at = Place(key);
            while (keys[at] != 0)
                at = (at + 1) % kPlaces;
            keys[at] = key;
            index[at] = Search(name);
        }
    }
    // Empty places hold 0, which no name of one to five bytes packs to.
    std::array<std::uint64_t, kPlaces> keys{};
    std::array<int, kPlaces> index{};
};

constexpr CKnownNames kKnownNames;

} // namespace

int ValueIndex(std::string_view name) {
    // The names records hold are known by their letters; other texts are searched.
    if (!name.empty() && name.size() <= 5) {
        const std::uint64_t key = Packed(name);
        for (std::size_t at = CKnownNames::Place(key); kKnownNames.keys[at] != 0; at = (at + 1) % CKnownNames::kPlaces)
            if (kKnownNames.keys[at] == key)
                return kKnownNames.index[at];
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
