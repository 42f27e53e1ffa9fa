/*
 * Builds the characters behind the golden sheets and the table of K/S areas they are looked up in.
 * BuildCase finds a builder by name and runs it on the caller's CPerson; each builder starts with
 * Identity, which sets the common values and attributes, then adds its own areas, Steeps, beings
 * and spell lists. CFixtureTable stores the rows of FixtureAreas and throws if one is refused.
 * Area names are the only link between the two halves, so a name must be spelt alike in both.
 */
#include "SheetFixtures.h"

#include "TableFixtures.h"

#include <map>
#include <stdexcept>

namespace vantarrows::test {

namespace {

// The list takes ownership of the entry. The Steep is narrowed to 16 bits, which the values here,
// from -6 to 104, fit.
void Add(CTraitKSList& list, const std::string& name, int steep) {
    list.InsertSorted(std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
}

void Special(CTraitKSList& list, const std::string& name, int steep) {
    list.AddSpecial(std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(steep)));
}

// Entries keep the order given. In the lists below the first one names the area with its Steep,
// and the spells with their numbers follow. An empty list is still added to the book.
void SpellList(CPerson& p, std::vector<std::pair<std::string, int>> entries) {
    auto list = std::make_unique<CKSList>();
    for (auto& [name, number] : entries)
        list->Append(std::make_unique<CKSEntry>(name, static_cast<std::int16_t>(number)));
    p.m_spellBook.push_back(std::move(list));
}

// Mental 87 (MM 45, MR 42), Physical 88 (PM 48, PN 40), Spiritual 89 (SM 51, SP 38).
void Attributes(CPerson& p) {
    const std::map<std::string, int> values = {
        {"MMCap", 18}, {"MMPow", 15}, {"MMSpd", 12}, {"MRCap", 17}, {"MRPow", 14}, {"MRSpd", 11},
        {"PMCap", 19}, {"PMPow", 16}, {"PMSpd", 13}, {"PNCap", 16}, {"PNPow", 14}, {"PNSpd", 10},
        {"SMCap", 20}, {"SMPow", 17}, {"SMSpd", 14}, {"SPCap", 15}, {"SPPow", 13}, {"SPSpd", 10}};
    // Going by name through ValueIndex keeps this table free of the order of m_value. The totals
    // above are plain sums: MM is 18 + 15 + 12 = 45.
    for (const auto& [name, v] : values)
        p.m_value[static_cast<std::size_t>(ValueIndex(name))] = static_cast<std::int16_t>(v);
    // Comes last, so that whatever is derived sees all eighteen values.
    p.ComputeDerived();
}

// Must come first in a builder: it overwrites the Steeps, joss and age that Details sets anew
// afterwards.
void Identity(CPerson& p, const char* name, const char* vocation, const char* trait, int practice) {
    p.m_name = name;
    p.m_vocation = vocation;
    p.m_vocTrait = trait;
    p.m_practice = static_cast<std::int16_t>(practice);
    p.m_startSec = 5;
    p.m_sec = 6;
    p.m_joss = 3;
    p.m_age = 24;
    p.m_sex = "Female";
    Attributes(p);
}

// The six special Steeps as the heka rules find them in the lists.
void SpecialSteeps(CPerson& p, int dweomer, int magic, int demono, int priest, int spiritMagic,
                   int occult) {
    // Nothing ties these to the areas added with Add, so a changed Steep must be changed in both
    // places. Mage passes 25, 20, 0, 15, 10, 14: Dweomercraeft, Magic Theory, no Demonology,
    // Priestcraeft, Spirit Magic, Occultism.
    p.m_dweomerSteep = static_cast<std::int16_t>(dweomer);
    p.m_magicSteep = static_cast<std::int16_t>(magic);
    p.m_demonoSteep = static_cast<std::int16_t>(demono);
    p.m_priestSteep = static_cast<std::int16_t>(priest);
    p.m_spiritMagicSteep = static_cast<std::int16_t>(spiritMagic);
    p.m_occultSteep = static_cast<std::int16_t>(occult);
}

// Adds nothing to the lists, so the person must come in with empty ones for the case to hold.
void NoAreas(CPerson& p) {
    Identity(p, "Nobody", "Labourer", "Physical", 0);
}

// Every text filled, long ones cut to their columns, one trait without areas,
// Steeps of 100 and more, money beyond the signed range; nothing yields heka.
void Details(CPerson& p) {
    // A hex escape runs on over every hex digit after it. It ends here because 'v' is none; a
    // following letter from a to f would need the literal split.
    Identity(p, "Ysolde Tr\xE9vanion", "Scholar", "Mental", -1);
    p.m_startSec = 7;
    p.m_sec = 9;
    p.m_joss = -2;
    p.m_age = 131;
    p.m_race = "White Race, N/W Aeropean";
    p.m_attract = "Strikingly beautiful";
    p.m_build = "Slender";
    p.m_handedness = "Ambidextrous";
    p.m_eyes = "Grey";
    p.m_height = "5'7\"";
    p.m_hair = "Ch\xE2tain, long and braided";
    p.m_complexion = "Fair";
    p.m_weight = "130 pounds, give or take a heavy winter cloak";
    p.m_personality = "Sober, introverted, sullen.  Sunlight.  Neutral, uncaring.";
    p.m_quirk = "Collects buttons";
    p.m_quote = "\"Knowledge is a lamp.\"";
    p.m_birthDate = "Midsummer's Eve";
    p.m_birthPlace = "Lyonnesse";
    p.m_birthRank = "First";
    p.m_citizenship = "Avillonian Crown";
    p.m_background = "Raised in a scriptorium";
    p.m_connections = "An uncle at court";
    // 4000000000 and 2147483648 both exceed 2147483647, the largest signed 32-bit number; the
    // second does so by just one. Read as signed, they would come out negative.
    p.m_netWorth = 4000000000u;
    p.m_bank = 2147483648u;
    p.m_cash = 0;
    p.m_dmi = 75;
    // m_ks goes by trait: 0 Mental, 1 Physical, 2 Spiritual. Index 1 gets nothing here and is the
    // trait without areas.
    Add(p.m_ks[0], "Mathematics", 104);
    Add(p.m_ks[0], "Linguistics and Lore of Old Kingdoms", 23);
    Add(p.m_ks[0], "History", 7);
    Add(p.m_ks[2], "Theology", 31);
    Add(p.m_ks[2], "Etiquette", 100);
    // The special entries have no row in FixtureAreas, so only the person's own list knows them.
    Special(p.m_ks[0], "Geometry", 12);
    Special(p.m_ks[2], "Courtly Etiquette of the Southern Isles", 101);
    Special(p.m_ks[2], "Heraldry", 9);
}

// Full practice mage: every kind of heka source, a highest Dweomer area
// followed by a Magic area, an area missing from the table, nether beings.
void Mage(CPerson& p) {
    Identity(p, "Corvin", "Dweomercraefter", "Mental", 1);
    Add(p.m_ks[0], "Alchemy", 11);
    Add(p.m_ks[0], "Astronomy", 9);
    // Two areas start with the same word, at 25 and 12; the Steep handed to SpecialSteeps is the
    // higher.
    Add(p.m_ks[0], "Dweomercraeft", 25);
    Add(p.m_ks[0], "Dweomercraeft Lesser", 12);
    Add(p.m_ks[0], "Magic Theory", 20);
    Add(p.m_ks[0], "Mathematics", 14);
    // This name is left out of FixtureAreas on purpose. A row for it there would end the case of
    // an area without a record.
    Add(p.m_ks[0], "Necromancy", 8);
    Add(p.m_ks[1], "Herbalism", 6);
    Add(p.m_ks[1], "Swordplay", 13);
    Add(p.m_ks[2], "Musical Composition", 11);
    Add(p.m_ks[2], "Occultism", 14);
    Add(p.m_ks[2], "Poetry", 7);
    Add(p.m_ks[2], "Priestcraeft", 15);
    Add(p.m_ks[2], "Religion", 8);
    // A negative Steep on an area whose row is marked as yielding heka.
    Add(p.m_ks[2], "Ritual Chant", -6);
    Add(p.m_ks[2], "Spirit Magic", 10);
    Add(p.m_ks[2], "Yoga", 9);
    Special(p.m_ks[0], "Transmutation", 4);
    Special(p.m_ks[1], "Poisons", 3);
    SpecialSteeps(p, 25, 20, 0, 15, 10, 14);
    p.m_traitHeka = {1, 1, 0};
    // Beings known and their truenames run in parallel: three in the first place, one of them with
    // its truename. In the cases here truenames do not exceed the beings known at the same place.
    p.m_netherKnown = {3, 1, 0, 0, 0};
    p.m_netherTruenames = {1, 0, 0, 0, 0};
    // The book covers three shapes: a list with spells, one of them with a very long name, a list
    // with its area alone, and a list with nothing in it.
    SpellList(p, {{"Dweomercraeft", 25},
                  {"Light", 1},
                  {"Ward Against the Creeping Dark of the Northern Wastes", 3},
                  {"Fireball", 12}});
    SpellList(p, {{"Priestcraeft", 15}});
    SpellList(p, {});
}

// Full practice priest: no mage branch anywhere; preternatural beings only.
void Priest(CPerson& p) {
    Identity(p, "Hesper", "Priest", "Spiritual", 2);
    Add(p.m_ks[0], "Demonology", 5);
    // The mage areas are held, and at higher Steeps than Priestcraeft's 15, so a sheet without a
    // mage branch cannot owe that to missing areas.
    Add(p.m_ks[0], "Dweomercraeft", 25);
    Add(p.m_ks[0], "Magic Theory", 30);
    Add(p.m_ks[2], "Priestcraeft", 15);
    Add(p.m_ks[2], "Religion", 8);
    Add(p.m_ks[2], "Spirit Magic", 20);
    SpecialSteeps(p, 25, 30, 5, 15, 20, 0);
    p.m_traitHeka = {0, 0, 1};
    p.m_preterKnown = {0, 1, 0, 0, 0};
    p.m_preterTruenames = {0, 1, 0, 0, 0};
    SpellList(p, {{"Priestcraeft", 15}, {"Bless", 1}});
}

// Full practice mage-priest: the Magic area before the Dweomer one and the
// Spirit Magic area above the Priest one; beings of both kinds.
void MagePriest(CPerson& p) {
    Identity(p, "Aldous", "Mage-Priest", "Spiritual", 3);
    // Arcane Magic takes the place of Magic Theory because its name sorts before Dweomercraeft,
    // which puts the Magic area first.
    Add(p.m_ks[0], "Arcane Magic", 30);
    Add(p.m_ks[0], "Demonology", 4);
    Add(p.m_ks[0], "Dweomercraeft", 25);
    Add(p.m_ks[2], "Occultism", 3);
    Add(p.m_ks[2], "Priestcraeft", 10);
    Add(p.m_ks[2], "Religion", 8);
    Add(p.m_ks[2], "Spirit Magic", 20);
    SpecialSteeps(p, 25, 30, 4, 10, 20, 3);
    p.m_traitHeka = {1, 1, 1};
    p.m_netherKnown = {0, 0, 0, 0, 1};
    p.m_netherTruenames = {0, 0, 0, 0, 1};
    p.m_preterKnown = {2, 0, 1, 0, 0};
    p.m_preterTruenames = {0, 0, 1, 0, 0};
}

// Made on first use, so it is ready even when tests are registered before main. The map sorts its
// keys, which fixes the order of GoldenCases: details, mage, mage-priest, no-areas, priest. A new
// case needs an entry here and its folder of golden files.
const std::map<std::string, void (*)(CPerson&)>& Builders() {
    static const std::map<std::string, void (*)(CPerson&)> builders = {{"no-areas", NoAreas},
                                                                       {"details", Details},
                                                                       {"mage", Mage},
                                                                       {"priest", Priest},
                                                                       {"mage-priest", MagePriest}};
    return builders;
}

} // namespace

// The heka attributes vary in reach: a trait ("M"), a category ("MM") or a single attribute
// ("MMCap"), with or without a second one. Yoga is marked as yielding heka yet names no attribute,
// and rows not marked leave both empty. The trait letter has to agree with the m_ks list the
// builders put the area in.
const std::vector<FixtureArea>& FixtureAreas() {
    static const std::vector<FixtureArea> areas = {
        {"Alchemy", 'M', true, "MMCap", "MRCap"},
        {"Arcane Magic", 'M', true, "MR", ""},
        {"Astronomy", 'M', true, "M", ""},
        {"Demonology", 'M', true, "MMPow", ""},
        {"Dweomercraeft", 'M', true, "MM", ""},
        {"Dweomercraeft Lesser", 'M', true, "MM", ""},
        {"History", 'M', false, "", ""},
        {"Linguistics and Lore of Old Kingdoms", 'M', false, "", ""},
        {"Magic Theory", 'M', true, "MR", ""},
        {"Mathematics", 'M', false, "", ""},
        {"Herbalism", 'P', true, "PNCap", ""},
        {"Swordplay", 'P', false, "", ""},
        {"Etiquette", 'S', false, "", ""},
        {"Musical Composition", 'S', true, "SP", ""},
        {"Occultism", 'S', true, "SPCap", ""},
        {"Poetry", 'S', true, "SMCap", "SPCap"},
        {"Priestcraeft", 'S', true, "S", ""},
        {"Religion", 'S', true, "SMPow", ""},
        {"Ritual Chant", 'S', true, "SMPow", ""},
        {"Spirit Magic", 'S', true, "S", ""},
        {"Theology", 'S', false, "", ""},
        {"Yoga", 'S', true, "", ""},
    };
    return areas;
}

// The table is given the reporter and the folder, so both are declared before it in the class; it
// is also destroyed before them.
CFixtureTable::CFixtureTable() : m_skills(m_reporter, m_dir.Path()) {
    m_skills.OpenAs(ETableOpen::CreateEmpty);
    for (const FixtureArea& a : FixtureAreas()) {
        const bool added = AddRecord(m_skills, [&](CSkill& skill) {
            skill.m_name = a.name;
            skill.m_trait = a.trait;
            skill.m_attribute1 = "MMCap";
            skill.m_hekaGenerating = a.heka ? 1 : 0;
            skill.m_hekaAttribute1 = a.hekaAttribute1;
            skill.m_hekaAttribute2 = a.hekaAttribute2;
        });
        if (!added)
            throw std::runtime_error(std::string("fixture K/S area not stored: ") + a.name);
    }
    // Trouble may reach the reporter without a failed return, so any message at all stops the
    // fixture; the first is quoted.
    if (!m_reporter.m_messages.empty())
        throw std::runtime_error("the fixture table reported: " + m_reporter.m_messages.front().text);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name: "mage-priest"
// becomes "mage_priest".
std::string GoldenTestName(std::string name) {
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

const std::vector<std::string>& GoldenCases() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, build] : Builders())
            out.push_back(name);
        return out;
    }();
    return names;
}

// The builders add to the person's lists without clearing them, so each call needs a fresh
// CPerson.
void BuildCase(const std::string& name, CPerson& person) {
    const auto at = Builders().find(name);
    if (at == Builders().end())
        throw std::invalid_argument("no sheet case " + name);
    at->second(person);
}

} // namespace vantarrows::test
