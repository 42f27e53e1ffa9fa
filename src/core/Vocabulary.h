#pragma once
// The attribute and trait vocabulary every rule speaks: the 27 value names
// in value-index order, their import codes, and the trait letters and words.

#include <array>
#include <string>
#include <string_view>

namespace vantarrows {

constexpr int kAttributeCount = 18;
constexpr int kValueCount = 27;
constexpr int kFirstPair = 18;
constexpr int kFirstTrait = 24;

// Value index of each trait total.
constexpr int kMental = 24;
constexpr int kPhysical = 25;
constexpr int kSpiritual = 26;

// The 27 names, in value-index order.
extern const std::array<std::string_view, kValueCount> kValueNames;

// The name of an import code (value index + 1); empty for 0 or any value outside 1 to 27.
std::string_view NameOfCode(int code);

// The value index 0 to 26 of a name, or -1. Three substring searches, as the
// data files have always been read: "MPS", then the pair names, then the
// attribute names; so some texts other than the 27 names also resolve.
int ValueIndex(std::string_view name);

// 'M' gives "Mental", 'P' gives "Physical", anything else "Spiritual".
std::string_view TraitWord(char letter);

// The letter of a trait word, decided by its first letter as TraitWord does.
char TraitLetter(std::string_view word);

// 0 for Mental, 1 for Physical, 2 for Spiritual, by the same letter rule.
int TraitSlot(char letter);

// The label of a pair or trait ("Mnemonic" ... "Spiritual"); empty for attributes.
std::string_view DisplayLabel(int valueIndex);

} // namespace vantarrows
