#pragma once
// The storage scheme every game-data table shares. A table object is at once
// the current record (the fields of the derived class), the name-ordered
// index of the live records of its file (m_index) with the current entry
// (m_cursor), the stack of blank slots to reuse (m_freeSlots), the loaded
// flag and the open file. Only the index lives in memory; a record is read
// when it becomes current and written back in place when it is saved.
// Screens and editors go through the operations below; m_index, m_cursor
// and m_freeSlots stay public for tests that check them.
//
// The derived class (CSkill, CSpell, CVoc, CMisc) gives its record layout and
// what is peculiar to it:
//   static constexpr CTableStorage::CLayout kLayout;  file name, open message, sizes
//   static constexpr std::size_t kNameSize;           bytes of the name field, at record offset 0
//   static constexpr bool kReusesSlots;               blank records are slots to reuse
//   void EncodeRecord(CRecordWriter&) const;  void DecodeRecord(CRecordReader&);
//   static constexpr std::size_t kIndexBytes;        bytes at the start of a record its entry is made from
//   Entry EntryFromRecord(std::span<const std::uint8_t>, std::int32_t offset);  may be static
//   Entry MakeEntry() const;   std::string UnstorableField() const;
// and may name the record value it derives from (using Record = ...), which
// a table read from a snapshot keeps decoded once per record;
// and may replace the hooks AfterOpen, OnReopen, OnLoadMemoryError, PrepareStore.
// A table that fills a file it creates (static constexpr bool kFillsNewFile)
// gets it staged under a temporary name and publishes it in AfterOpen.
//
// Entries are made from records as they are read; a later Store does not
// refresh them, so a caller that renames a record removes its entry and adds
// a new one. Cursors (and the references screens keep in their rows) stay
// valid while other entries come and go.

#include "core/CByteOrder.h"
#include "core/CDictionaryOrder.h"
#include "core/CFileOpener.h"
#include "core/CEntryIndex.h"
#include "core/CIndexName.h"
#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"
#include "core/CReporter.h"
#include "core/CTableStorage.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vantarrows {

// Orders index entries by name with a name order; also compares entries with
// a probe made once from a bare name, so that a name is looked up without
// making an entry.
template <typename Entry, typename Order>
struct CEntryOrder {
    using is_transparent = void;
    using Probe = std::string_view;
    static Probe ProbeOf(std::string_view name) { return name; }
    bool operator()(const Entry& a, const Entry& b) const { return Order{}(a.m_name, b.m_name); }
    bool operator()(const Entry& a, Probe b) const { return Order{}(a.m_name, b); }
    bool operator()(Probe a, const Entry& b) const { return Order{}(a, b.m_name); }
};

// A name looked up in dictionary order, with its key.
struct CDictionaryProbe {
    std::string_view name;
    CDictionaryKey key;
};

// Entries in dictionary order carry their key (m_key), made once with the entry.
template <typename Entry>
struct CEntryOrder<Entry, CDictionaryOrder> {
    using is_transparent = void;
    using Probe = CDictionaryProbe;
    static Probe ProbeOf(std::string_view name) { return {name, DictionaryKey(name)}; }
    bool operator()(const Entry& a, const Entry& b) const {
        return CompareDictionary(a.m_key, a.m_name, b.m_key, b.m_name) < 0;
    }
    bool operator()(const Entry& a, const Probe& b) const { return CompareDictionary(a.m_key, a.m_name, b.key, b.name) < 0; }
    bool operator()(const Probe& a, const Entry& b) const { return CompareDictionary(a.key, a.name, b.m_key, b.m_name) < 0; }
};

template <typename Derived, typename Entry, typename Order = CByteOrder>
class CTable {
public:
    // The index puts an entry after the entries of equal name already there,
    // and its entries stay where they are while others are added or removed.
    using EntryOrder = CEntryOrder<Entry, Order>;
    using Index = CEntryIndex<Entry, EntryOrder>;
    using Cursor = typename Index::const_iterator;

    // The table of the file in folder; nothing is read before Open. A
    // table with nothing of its own to set up takes this constructor as it is.
    explicit CTable(CReporter& reporter, std::filesystem::path folder = ".",
                    CFileOpener& opener = CFileOpener::Disk())
        : m_file(reporter, std::move(folder), opener, Derived::kLayout) {}
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    // Loads the table the first time in the run (creating its file when
    // missing); later calls do only what the table does on every opening.
    void Open() { OpenAs(ETableOpen::Normal); }
    void OpenAs(ETableOpen mode);

    // Reads the record of the entry at m_cursor into the record fields.
    // Does nothing and gives false with no current entry; on a read failure
    // reports it and leaves the fields as they were.
    bool LoadCurrent();
    // Writes the record fields as one record at m_position and commits it.
    // Refuses, with a message, a text that its field cannot hold and a
    // position that is not a record slot of the file.
    bool Store();
    // Commits the file of a table opened with CreateEmpty, whose records
    // are written without a commit each; reports a failure.
    bool CommitFile() { return m_file.CommitFile("The table was not written."); }
    // m_position := the top blank slot, else the end of the last whole record.
    // Writes nothing; the other record fields are the caller's to clear.
    bool AllocatePosition();
    // Blanks the record at m_position (the first byte of its name becomes
    // zero) and puts its slot on the free-slot stack. The caller removes its
    // entry first; when the write fails the record is still live in the file,
    // m_name is given back, and the caller should add the entry again.
    template <typename D = Derived>
        requires D::kReusesSlots
    bool DeleteCurrent();
    // Enters the current record into m_index at its place in name order and
    // returns its entry; a blank record (empty name) of a table that reuses
    // slots only gives its slot to m_freeSlots, and None() is returned.
    Cursor AddEntry() { return InsertEntry(Self().MakeEntry()); }
    // Opens the table as Open does, for one walk over the entries of its
    // records: take is given each of them as it is read, in file order (a
    // file made as it was opened gives its entries in name order), and none
    // is kept in m_index. For a table object made only to be read this once.
    template <typename Take>
    void OpenForEntries(Take&& take);

    // For a table read from a snapshot: the record of an entry as read, for
    // looking at without making it current (neither m_cursor nor the record
    // fields change). nullptr for None(), for a table read from its file, or
    // when no whole record is at the entry's position (LoadCurrent says why).
    template <typename D = Derived>
    const typename D::Record* Peek(Cursor entry) {
        if (entry == m_index.end() || !m_file.HoldsSnapshot())
            return nullptr;
        return DecodedAt<typename D::Record>(entry->m_position);
    }

    // The first entry whose name equals the name exactly; None() when there is
    // none or the name is empty. m_cursor does not move.
    Cursor FindEntry(std::string_view name) const;
    // The same for the current m_name.
    Cursor FindEntry() const { return FindEntry(Self().m_name); }
    // Finds the name, makes its entry current and loads it. Not found: false
    // with m_cursor at none. An empty name: false, nothing changed.
    bool SelectByName(std::string_view name);

    // Browsing m_index. None() is the "no entry" cursor, also the end of m_index.
    Cursor None() const { return m_index.end(); }
    bool HasCurrent() const { return m_cursor != m_index.end(); }
    Cursor First() const { return m_index.begin(); }
    Cursor Last() const { return m_index.empty() ? m_index.end() : std::prev(m_index.end()); }
    // The entry after (before) one; None() after the last (before the first) or for None().
    Cursor Next(Cursor entry) const { return entry == m_index.end() ? entry : std::next(entry); }
    Cursor Previous(Cursor entry) const {
        return entry == m_index.end() || entry == m_index.begin() ? m_index.end() : std::prev(entry);
    }
    // Removes an entry from m_index and gives the one that followed it. When
    // it was the current entry, m_cursor becomes none.
    Cursor RemoveEntry(Cursor entry);
    // The current entry, and making one current (None() for none).
    Cursor Current() const { return m_cursor; }
    void MakeCurrent(Cursor entry) { m_cursor = entry; }
    // The first entry whose name is not before (is after) name.
    Cursor LowerBound(std::string_view name) const { return m_index.lower_bound(EntryOrder::ProbeOf(name)); }
    Cursor UpperBound(std::string_view name) const { return m_index.upper_bound(EntryOrder::ProbeOf(name)); }
    bool Empty() const { return m_index.empty(); }
    // Every entry in name order, for walking them all.
    const Index& Entries() const { return m_index; }
    std::size_t Size() const { return m_index.size(); }

    // What the editors need to keep the index true to the file.
    //
    // The entry of the record in the fields: its name at its position, so
    // that of two records of one name it is never its namesake's. None()
    // when the record has no entry (not yet in the index, or a blank record
    // of a table that reuses slots).
    Cursor FindRecordEntry() const;
    // After the record in the fields was saved under a new name (or first
    // saved): its old entry (None() for none) leaves the index, and the
    // record takes its place under its stored name; a blank record of a
    // table that reuses slots gives its slot to the free slots, once. When
    // the old entry was the current one, the new one is current (None() for
    // a blank record). Gives the new entry.
    Cursor ReindexRecord(Cursor old);
    // The top free slot, taken off the stack; none when there is none.
    std::optional<std::int32_t> TakeFreeSlot();
    // A slot taken that is not used after all goes back on the stack.
    void GiveBackSlot(std::int32_t position) { m_freeSlots.push_back(position); }

    // What lets a copy of the table's contents be kept: a number no other
    // table object has, and one that grows whenever the index or a record
    // may have changed. The same two numbers: the same contents.
    std::uint64_t Serial() const { return m_serial; }
    std::uint64_t Changes() const { return m_indexChanges + m_file.Writes(); }
    // True when the table was opened read-only and its whole file read into
    // memory: its records then stay as they were read for as long as it is open.
    bool HoldsSnapshot() const { return m_file.HoldsSnapshot(); }

    // The name of the table file as it stands on disk.
    const std::string& FileName() const { return m_file.FileName(); }
    // False when the table has no file: missing, refused or not yet opened.
    bool IsFileOpen() const { return m_file.IsOpen(); }
    // Empty unless another program writes the folder, which keeps this table
    // from writing; then why, for a message.
    std::string WhyFolderReadOnly() const { return m_file.FolderIsReadOnly() ? m_file.WhyNotWritable() : ""; }
    const std::filesystem::path& Folder() const { return m_file.Folder(); }

    Index m_index;
    Cursor m_cursor = m_index.end();
    std::vector<std::int32_t> m_freeSlots;
    std::int16_t m_loaded = 0;

protected:
    ~CTable() = default;

    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    CReporter& Reporter() const { return m_file.Reporter(); }

    // The load pass: every whole record, in file order, into m_index or
    // m_freeSlots. An entry takes the offset at which its record was read,
    // which is what the record stores in every file this program writes; a
    // stored position that says otherwise is not believed, so that a save
    // cannot land on another record.
    // prune sees the entries read, in file order, before they are indexed,
    // and may remove some.
    CTableStorage::EPass LoadAll(const std::function<void(std::vector<Entry>&)>& prune = {});
    Cursor InsertEntry(Entry entry);
    // A sort key is a number whose top bytes come from the name and whose
    // low bits are the entry's number among those staged; keys of one name
    // are in the order staged.
    struct CKeyShape {
        std::size_t nameBytes;
        std::uint64_t numberMask;
    };
    // The shape that numbers count entries: as many whole name bytes as are
    // left above the bits of their numbers.
    static CKeyShape ShapeFor(std::size_t count);
    static constexpr std::size_t kSpreadWideFrom = std::size_t{1} << 16;
    static constexpr unsigned kWideShift = 48;
    // The keys of the entries staged in m_index, made as each is staged, in
    // a shape for as many as are expected (made again for more when more
    // come); for a large load also how many begin with each first two bytes.
    struct CStagedKeys {
        CKeyShape shape = ShapeFor(0);
        std::vector<std::uint64_t> keys;
        std::vector<std::uint32_t> wideCounts;
    };
    // Readies keys for about expected entries.
    static void ExpectKeys(CStagedKeys& keys, std::size_t expected);
    // Makes the entries staged in m_index its order: by name, equal names
    // in the order staged; keys are those of the staged entries, and are
    // used up. inOrder: they were staged in that order.
    void LinkInNameOrder(CStagedKeys& keys, bool inOrder);
    // The first eight bytes of a name from offset on, read as one big-endian
    // number, zeros after its end; in dictionary order (PrefixOf only) its
    // first eight letter weights.
    static std::uint64_t BytesFrom(std::string_view name, std::size_t offset);
    template <typename Name>
    static std::uint64_t PrefixOf(const Name& name) {
        if constexpr (!std::is_same_v<Order, CByteOrder>)
            return DictionaryPrefix(name);
        else if constexpr (std::is_same_v<Name, CIndexName>)
            return name.FirstBytes();
        else
            return BytesFrom(name, 0);
    }
    // Sorts count keys at in (other has room for as many) by their bytes,
    // the lowest bytes left; the result is in in when intoIn, else in other.
    static void SortKeys(std::uint64_t* in, std::uint64_t* other, std::size_t count, unsigned bytes, bool intoIn);
    // Sorts count keys at in that share their first two bytes and are in
    // the order staged, by their name bytes after those, into out (in is
    // used as room). Keys of equal name bytes stay in the order staged, as
    // their numbers would put them.
    static void SortSpreadRun(std::uint64_t* in, std::uint64_t* out, std::size_t count, std::size_t nameBytes);
    // Puts count keys of names that agree in their bytes up to offset in
    // byte order of the whole names; spare has room for as many.
    void OrderByBytesFrom(std::uint64_t* keys, std::uint64_t* spare, std::size_t count, std::size_t offset,
                          const CKeyShape& shape) const;
    std::vector<std::uint8_t> Encode() const;
    // The same into the bytes of one record, all of them written.
    void EncodeInto(std::span<std::uint8_t> record) const;

    // Hooks with their common behaviour; the derived class may hide them.
    void AfterOpen(ETableOpen, CTableStorage::EOpened how) {
        if (how == CTableStorage::EOpened::Existing)
            LoadAll();
    }
    void OnReopen() {}
    // Memory ran out while an entry was being made: true goes on with the
    // next record, false ends the load pass with what was read.
    bool OnLoadMemoryError() { return false; }
    // Runs just before a record is written; false refuses the write.
    bool PrepareStore() { return true; }

    CTableStorage m_file;

private:
    static std::uint64_t NextSerial() {
        static std::atomic<std::uint64_t> serials{0};
        return ++serials;
    }
    const std::uint64_t m_serial = NextSerial();
    std::uint64_t m_indexChanges = 0;
    // The first entry of each name of a snapshot, for FindEntry; made again
    // when the index has changed since (a load adds without counting a change).
    struct CFirstOfName {
        std::unordered_map<std::string_view, Cursor> entries;
        std::uint64_t changes = ~std::uint64_t{0};
        std::size_t size = 0;
    };
    mutable CFirstOfName m_firstOfName;
    // While OpenForEntries runs: where the entries of the load pass go.
    std::function<void(const Entry&)> m_takeEntries;

    // The records of a snapshot as decoded, by slot, filled as they are
    // first read: a snapshot never changes, so a record made current again
    // costs a copy of its fields rather than a decoding. Held through a base
    // of its own, since the record type is complete only in the members.
    struct CDecodedBase {
        virtual ~CDecodedBase() = default;
    };
    template <typename Record>
    struct CDecoded final : CDecodedBase {
        std::vector<std::unique_ptr<const Record>> slots;
    };
    std::unique_ptr<CDecodedBase> m_decoded;
    template <typename Record>
    bool LoadDecoded(std::int32_t position);
    // The decoded record of the whole record at position, decoded the first
    // time; nullptr when no whole record is there or it cannot be read.
    template <typename Record>
    const Record* DecodedAt(std::int32_t position);
    // A whole record of the snapshot starts at position. The snapshot's
    // length is asked once: it never changes.
    bool IsWholeRecord(std::int32_t position) {
        constexpr auto header = static_cast<std::int64_t>(Derived::kLayout.headerSize);
        constexpr auto size = static_cast<std::int64_t>(Derived::kLayout.recordSize);
        if (m_snapshotLength < 0)
            m_snapshotLength = m_file.Length().value_or(0);
        return position >= header && (position - header) % size == 0 && position + size <= m_snapshotLength;
    }
    std::int64_t m_snapshotLength = -1;
};

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::OpenAs(ETableOpen mode) {
    if (m_loaded) {
        Self().OnReopen();
        return;
    }
    m_loaded = 1;
    bool staged = false;
    if constexpr (requires { Derived::kFillsNewFile; })
        staged = Derived::kFillsNewFile && mode == ETableOpen::Normal;
    const auto how = m_file.Open(mode, staged);
    Self().AfterOpen(m_file.OpenedAs(), how);
}

template <typename Derived, typename Entry, typename Order>
template <typename Take>
void CTable<Derived, Entry, Order>::OpenForEntries(Take&& take) {
    m_takeEntries = [&take](const Entry& entry) { take(entry); };
    Open();
    m_takeEntries = nullptr;
    // A file made as it was opened (skill.lst from its import) has its entries indexed.
    for (const Entry& entry : m_index)
        take(entry);
}

template <typename Derived, typename Entry, typename Order>
CTableStorage::EPass CTable<Derived, Entry, Order>::LoadAll(const std::function<void(std::vector<Entry>&)>& prune) {
    ++m_indexChanges;
    // Each entry is made in the node it keeps as its record is read, with
    // the first bytes of its name beside it; then the numbers made of those
    // are sorted once and the nodes linked in name order (equal names in
    // file order): the same index as inserting them one by one, built in
    // about the time of reading. A file already in name order (as the
    // import writes it) is not sorted at all. Entries handed on as they are
    // read (OpenForEntries) are not kept; entries a prune sees are gathered
    // in file order first.
    const bool direct = !m_takeEntries && !prune && m_index.empty();
    std::vector<Entry> gathered;
    CStagedKeys keys;
    if (const auto length = m_takeEntries ? std::nullopt : m_file.Length()) {
        const auto expected = static_cast<std::size_t>(std::clamp<std::int64_t>(
            *length / static_cast<std::int64_t>(Derived::kLayout.recordSize), 0, std::int64_t{1} << 20));
        if (direct) {
            m_index.ReserveStaged(expected);
            ExpectKeys(keys, expected);
        } else {
            gathered.reserve(expected);
        }
    }
    bool inOrder = true;
    const Entry* last = nullptr;
    // Room for one more key first, so that an entry staged always gets its own.
    const auto roomForKey = [&] {
        auto& made = keys.keys;
        if (made.size() == made.capacity())
            made.reserve(made.size() + made.size() / 4 + 64);
        const std::size_t number = made.size();
        if (number > keys.shape.numberMask) {
            // More entries than the numbers have room for: fewer name bytes.
            const std::uint64_t was = keys.shape.numberMask;
            keys.shape = ShapeFor(2 * number);
            for (auto& key : made)
                key = (key & ~keys.shape.numberMask) | (key & was);
        }
    };
    const auto staged = [&](const Entry& entry) {
        auto& made = keys.keys;
        const std::uint64_t named = PrefixOf(entry.m_name) & ~keys.shape.numberMask;
        // The first bytes of two names mostly tell their order already.
        if (inOrder && last) {
            const std::uint64_t before = made.back() & ~keys.shape.numberMask;
            if (named < before || (named == before && EntryOrder{}(entry, *last)))
                inOrder = false;
        }
        last = &entry;
        if (!keys.wideCounts.empty())
            ++keys.wideCounts[named >> kWideShift];
        made.push_back(named | made.size());
    };
    const auto stage = [&](const Entry& entry) {
        roomForKey();
        staged(m_index.Stage(entry));
    };
    const auto visit = [&](std::span<const std::uint8_t> bytes, std::int64_t offset) {
        try {
            if (direct) {
                // Made in its node at once.
                roomForKey();
                const Entry& entry = m_index.StageMade(
                    [&] { return Self().EntryFromRecord(bytes, static_cast<std::int32_t>(offset)); });
                if (Derived::kReusesSlots && entry.m_name.empty()) {
                    m_freeSlots.push_back(entry.m_position);
                    m_index.DropLastStaged();
                } else {
                    staged(entry);
                }
                return true;
            }
            Entry entry = Self().EntryFromRecord(bytes, static_cast<std::int32_t>(offset));
            if (Derived::kReusesSlots && entry.m_name.empty()) {
                m_freeSlots.push_back(entry.m_position);
                return true;
            }
            if (m_takeEntries)
                m_takeEntries(entry);
            else
                gathered.push_back(std::move(entry));
            return true;
        } catch (const std::bad_alloc&) {
            return Self().OnLoadMemoryError();
        }
    };
    bool inParallel = false;
    if constexpr (requires { Derived::kReadsHeadsInParallel; })
        inParallel = Derived::kReadsHeadsInParallel;
    const auto pass = m_file.ForEachRecordHead(Derived::kIndexBytes, visit, inParallel);
    try {
        if (!direct && !m_takeEntries) {
            if (prune)
                prune(gathered);
            if (!m_index.empty()) {
                for (const Entry& entry : gathered)
                    m_index.insert(entry);
                return pass;
            }
            m_index.ReserveStaged(gathered.size());
            ExpectKeys(keys, gathered.size());
            std::for_each(gathered.begin(), gathered.end(), stage);
            gathered = {};
        }
        LinkInNameOrder(keys, inOrder);
    } catch (const std::bad_alloc&) {
        Self().OnLoadMemoryError();
    }
    return pass;
}

template <typename Derived, typename Entry, typename Order>
typename CTable<Derived, Entry, Order>::CKeyShape CTable<Derived, Entry, Order>::ShapeFor(std::size_t count) {
    const auto numberBits = static_cast<unsigned>(std::bit_width(std::max<std::size_t>(count, 1) - 1));
    const std::size_t nameBytes = (64 - numberBits) / 8;
    return CKeyShape{nameBytes, nameBytes == 8 ? 0 : ~std::uint64_t{0} >> (8 * nameBytes)};
}

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::ExpectKeys(CStagedKeys& keys, std::size_t expected) {
    keys.shape = ShapeFor(expected);
    keys.keys.reserve(expected);
    AdviseLargePages(keys.keys.data(), expected * sizeof(std::uint64_t));
    // A large load is spread by the first two bytes of its keys at once,
    // counted as the keys are made; a smaller one would pay more for the
    // counts than it saves.
    if (expected >= kSpreadWideFrom)
        keys.wideCounts.assign(std::size_t{1} << (64 - kWideShift), 0);
}

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::LinkInNameOrder(CStagedKeys& staged, bool inOrder) {
    const std::size_t count = m_index.StagedCount();
    assert(staged.keys.size() == count);
    if (inOrder || count < 2) {
        m_index.LinkStaged([](std::size_t k) { return k; });
        return;
    }
    // A number decides most comparisons without touching the names, and
    // between equal names.
    const CKeyShape shape = staged.shape;
    const std::uint64_t numberMask = shape.numberMask;
    const std::size_t nameBytes = shape.nameBytes;
    std::uint64_t* keys = staged.keys.data();
    // A few keys are sorted where they are (the spare room is never
    // used), so their spare room is on the stack and a small load
    // allocates none.
    constexpr std::size_t kFewKeys = 64;
    std::array<std::uint64_t, kFewKeys> fewKeys;
    std::unique_ptr<std::uint64_t[]> manyKeys;
    if (count > kFewKeys) {
        manyKeys = std::make_unique_for_overwrite<std::uint64_t[]>(count);
        AdviseLargePages(manyKeys.get(), count * sizeof(std::uint64_t));
    }
    std::uint64_t* const spare = count > kFewKeys ? manyKeys.get() : fewKeys.data();
    // Each run spread by the first two bytes is sorted from there on.
    std::vector<std::uint32_t> ends = std::move(staged.wideCounts);
    if (ends.empty() || std::find(ends.begin(), ends.end(), count) != ends.end()) {
        SortKeys(keys, spare, count, 8, true);
    } else {
        // Each run's start, then its end once its keys are spread.
        std::uint32_t start = 0;
        for (auto& end : ends)
            end = std::exchange(start, start + end);
        for (std::size_t i = 0; i < count; ++i)
            spare[ends[keys[i] >> kWideShift]++] = keys[i];
        for (std::size_t run = 0, from = 0; run < ends.size(); from = ends[run++])
            SortSpreadRun(spare + from, keys + from, ends[run] - from, nameBytes);
    }
    // Runs of keys whose name bytes agree, rare and short, are put in the
    // order of their names. Their entries lie anywhere among the nodes: a
    // batch of runs is found first and the entries of all of them asked for
    // at once, so that their memory comes while the batch is ordered.
    constexpr std::size_t kBatch = 32;
    std::array<std::pair<std::size_t, std::size_t>, kBatch> batch;
    for (std::size_t from = 0; from < count;) {
        std::size_t found = 0;
        while (from < count && found < kBatch) {
            std::size_t to = from + 1;
            while (to < count && (keys[to] & ~numberMask) == (keys[from] & ~numberMask))
                ++to;
            if (to - from > 1) {
                batch[found++] = {from, to};
                for (std::size_t k = from; k < to; ++k)
                    __builtin_prefetch(&m_index.Staged(keys[k] & numberMask));
            }
            from = to;
        }
        for (std::size_t at = 0; at < found; ++at) {
            const auto [first, last] = batch[at];
            if constexpr (std::is_same_v<Order, CByteOrder>) {
                OrderByBytesFrom(keys + first, spare + first, last - first, nameBytes, shape);
            } else {
                std::sort(keys + first, keys + last, [&](std::uint64_t a, std::uint64_t b) {
                    const int c = CompareDictionary(m_index.Staged(a & numberMask).m_name,
                                                    m_index.Staged(b & numberMask).m_name);
                    return c != 0 ? c < 0 : a < b;
                });
            }
        }
    }
    // Given back before the blocks are made, so that the two are never held at once.
    manyKeys.reset();
    m_index.LinkStaged([&](std::size_t k) { return static_cast<std::size_t>(keys[k] & numberMask); });
}

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::OrderByBytesFrom(std::uint64_t* keys, std::uint64_t* spare, std::size_t count,
                                                     std::size_t offset, const CKeyShape& shape) const {
    // The keys are in the order staged; names that end before offset are equal.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < count; ++i)
        longest = std::max(longest, m_index.Staged(keys[i] & shape.numberMask).m_name.size());
    if (longest <= offset)
        return;
    // Made again from the bytes that follow, sorted by them, and so on for those that agree there too.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t number = keys[i] & shape.numberMask;
        keys[i] = (BytesFrom(m_index.Staged(number).m_name, offset) & ~shape.numberMask) | number;
    }
    SortKeys(keys, spare, count, 8, true);
    for (std::size_t from = 0; from < count;) {
        std::size_t to = from + 1;
        while (to < count && (keys[to] & ~shape.numberMask) == (keys[from] & ~shape.numberMask))
            ++to;
        if (to - from > 1)
            OrderByBytesFrom(keys + from, spare + from, to - from, offset + shape.nameBytes, shape);
        from = to;
    }
}

template <typename Derived, typename Entry, typename Order>
std::uint64_t CTable<Derived, Entry, Order>::BytesFrom(std::string_view name, std::size_t offset) {
    std::uint64_t key = 0;
    if (offset + 8 <= name.size()) {
        std::memcpy(&key, name.data() + offset, 8);
        if constexpr (std::endian::native == std::endian::little)
            key = __builtin_bswap64(key);
        return key;
    }
    for (std::size_t b = offset; b < offset + 8; ++b)
        key = (key << 8) | (b < name.size() ? static_cast<unsigned char>(name[b]) : 0u);
    return key;
}

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::SortSpreadRun(std::uint64_t* in, std::uint64_t* out, std::size_t count,
                                                  std::size_t nameBytes) {
    // A run spread by its first two bytes mostly fits in the cache: it is
    // sorted a byte at a time from its last name byte to its first, each
    // pass keeping the order of the one before, all counted in one pass.
    constexpr std::size_t kShortRun = 64;
    constexpr std::size_t kSpreadBytes = (64 - kWideShift) / 8;
    if (count <= kShortRun || nameBytes <= kSpreadBytes) {
        std::sort(in, in + count);
        std::copy(in, in + count, out);
        return;
    }
    const std::size_t digits = nameBytes - kSpreadBytes;
    std::array<std::array<std::uint32_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t d = 0; d < digits; ++d)
            ++counts[d][(in[i] >> (8 * (7 - kSpreadBytes - d))) & 0xFF];
    std::uint64_t* from = in;
    std::uint64_t* to = out;
    for (std::size_t d = digits; d-- > 0;) {
        auto& starts = counts[d];
        // A byte every key shares sorts nothing.
        if (std::find(starts.begin(), starts.end(), count) != starts.end())
            continue;
        std::uint32_t start = 0;
        for (auto& c : starts)
            c = std::exchange(start, start + c);
        const unsigned shift = static_cast<unsigned>(8 * (7 - kSpreadBytes - d));
        for (std::size_t i = 0; i < count; ++i)
            to[starts[(from[i] >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != out)
        std::copy(from, from + count, out);
}

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::SortKeys(std::uint64_t* in, std::uint64_t* other, std::size_t count,
                                             unsigned bytes, bool intoIn) {
    // A byte at a time from the top: the keys are spread by it into 256
    // runs in the other room, and each run is sorted by the bytes after it
    // from there, the two rooms taking turns. A run soon fits in the cache,
    // and a short one is sorted as it is.
    constexpr std::size_t kShortRun = 64;
    while (count > kShortRun && bytes > 0) {
        const unsigned shift = 8 * --bytes;
        std::array<std::size_t, 257> starts{};
        for (std::size_t i = 0; i < count; ++i)
            ++starts[((in[i] >> shift) & 0xFF) + 1];
        // A byte every key shares sorts nothing.
        if (std::find(starts.begin() + 1, starts.end(), count) != starts.end())
            continue;
        for (std::size_t run = 1; run <= 256; ++run)
            starts[run] += starts[run - 1];
        std::array<std::size_t, 256> next;
        std::copy(starts.begin(), starts.end() - 1, next.begin());
        for (std::size_t i = 0; i < count; ++i)
            other[next[(in[i] >> shift) & 0xFF]++] = in[i];
        for (std::size_t run = 0; run < 256; ++run)
            SortKeys(other + starts[run], in + starts[run], starts[run + 1] - starts[run], bytes, !intoIn);
        return;
    }
    std::sort(in, in + count);
    if (!intoIn)
        std::copy(in, in + count, other);
}

template <typename Derived, typename Entry, typename Order>
typename CTable<Derived, Entry, Order>::Cursor CTable<Derived, Entry, Order>::InsertEntry(Entry entry) {
    if (Derived::kReusesSlots && entry.m_name.empty()) {
        m_freeSlots.push_back(entry.m_position);
        return m_index.end();
    }
    ++m_indexChanges;
    return m_index.insert(entry);
}

template <typename Derived, typename Entry, typename Order>
std::vector<std::uint8_t> CTable<Derived, Entry, Order>::Encode() const {
    std::vector<std::uint8_t> bytes(Derived::kLayout.recordSize);
    EncodeInto(bytes);
    return bytes;
}

template <typename Derived, typename Entry, typename Order>
void CTable<Derived, Entry, Order>::EncodeInto(std::span<std::uint8_t> record) const {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    CRecordWriter writer(record, CRecordWriter::EStart::Zeroed);
    Self().EncodeRecord(writer);
}

template <typename Derived, typename Entry, typename Order>
bool CTable<Derived, Entry, Order>::LoadCurrent() {
    if (!HasCurrent())
        return false;
    const std::int32_t position = m_cursor->m_position;
    if constexpr (requires { typename Derived::Record; })
        if (m_file.HoldsSnapshot())
            return LoadDecoded<typename Derived::Record>(position);
    // The record's bytes on the stack, so that a load allocates nothing; a
    // record read short is refused before any of it is decoded.
    std::array<std::uint8_t, Derived::kLayout.recordSize> bytes;
    if (!m_file.ReadRecord(position, bytes))
        return false;
    CRecordReader reader(bytes);
    Self().DecodeRecord(reader);
    // The record is where it was read, whatever its position field says.
    Self().m_position = position;
    return true;
}

template <typename Derived, typename Entry, typename Order>
template <typename Record>
bool CTable<Derived, Entry, Order>::LoadDecoded(std::int32_t position) {
    Derived& self = Self();
    if (IsWholeRecord(position)) {
        const Record* decoded = DecodedAt<Record>(position);
        if (decoded)
            static_cast<Record&>(self) = *decoded;
        return decoded != nullptr;
    }
    // No whole record there: the read says so as it would.
    std::vector<std::uint8_t> bytes(Derived::kLayout.recordSize);
    if (!m_file.ReadRecord(position, bytes))
        return false;
    CRecordReader reader(bytes);
    self.DecodeRecord(reader);
    self.m_position = position;
    return true;
}

template <typename Derived, typename Entry, typename Order>
template <typename Record>
const Record* CTable<Derived, Entry, Order>::DecodedAt(std::int32_t position) {
    if (!IsWholeRecord(position))
        return nullptr;
    constexpr auto header = static_cast<std::int64_t>(Derived::kLayout.headerSize);
    constexpr auto size = static_cast<std::int64_t>(Derived::kLayout.recordSize);
    const auto length = m_snapshotLength;
    if (!m_decoded)
        m_decoded = std::make_unique<CDecoded<Record>>();
    auto& slots = static_cast<CDecoded<Record>&>(*m_decoded).slots;
    const auto slot = static_cast<std::size_t>((position - header) / size);
    if (slots.size() <= slot)
        slots.resize(static_cast<std::size_t>((length - header) / size));
    if (!slots[slot]) {
        std::array<std::uint8_t, Derived::kLayout.recordSize> bytes;
        if (!m_file.ReadRecord(position, bytes))
            return nullptr;
        auto decoded = std::make_unique<Record>();
        CRecordReader reader(bytes);
        decoded->DecodeRecord(reader);
        decoded->m_position = position;
        slots[slot] = std::move(decoded);
    }
    return slots[slot].get();
}

template <typename Derived, typename Entry, typename Order>
bool CTable<Derived, Entry, Order>::Store() {
    constexpr std::string_view notDone = "The record was not saved.";
    if (const auto field = Self().UnstorableField(); !field.empty()) {
        m_file.ReportWriteFailure(field, notDone);
        return false;
    }
    const std::int32_t position = Self().m_position;
    if (m_file.IsWritable() && !m_file.IsRecordPlace(position)) {
        m_file.ReportWriteFailure("the record has no place of its own in the file", notDone);
        return false;
    }
    if (!Self().PrepareStore())
        return false;
    // One record, and room for the bytes it replaces, on the stack: a save
    // allocates nothing for its bytes.
    std::array<std::uint8_t, Derived::kLayout.recordSize> bytes, replaced;
    EncodeInto(bytes);
    return m_file.Write(position, bytes, notDone, replaced);
}

template <typename Derived, typename Entry, typename Order>
bool CTable<Derived, Entry, Order>::AllocatePosition() {
    if (m_file.FolderIsReadOnly()) {
        // Another program writes the folder: no slot is handed out, so none is lost.
        m_file.ReportWriteFailure(m_file.WhyNotWritable(), "The new record cannot be saved.");
        return false;
    }
    if (const auto slot = TakeFreeSlot()) {
        Self().m_position = *slot;
        return true;
    }
    if (!m_file.IsOpen()) {
        // The open failure was shown already; the save will say that nothing can be written.
        Self().m_position = static_cast<std::int32_t>(Derived::kLayout.headerSize);
        return false;
    }
    const auto position = m_file.AppendPosition("The new record cannot be saved.");
    if (!position)
        return false;
    Self().m_position = *position;
    return true;
}

template <typename Derived, typename Entry, typename Order>
template <typename D>
    requires D::kReusesSlots
bool CTable<Derived, Entry, Order>::DeleteCurrent() {
    constexpr std::string_view notDone = "The record was not deleted.";
    auto& self = Self();
    const std::int32_t position = self.m_position;
    if (m_file.IsWritable() && !m_file.IsRecordPlace(position)) {
        m_file.ReportWriteFailure("the record has no place of its own in the file", notDone);
        return false;
    }
    std::string name = std::exchange(self.m_name, std::string());
    std::array<std::uint8_t, Derived::kLayout.recordSize> bytes, replaced;
    EncodeInto(bytes);
    // Only the first byte of the name is cleared; the rest stays in the file.
    for (std::size_t i = 1; i < name.size() && i + 1 < Derived::kNameSize; ++i)
        bytes[i] = static_cast<std::uint8_t>(name[i]);
    if (!self.PrepareStore() || !m_file.Write(position, bytes, notDone, replaced)) {
        self.m_name = std::move(name);
        return false;
    }
    m_freeSlots.push_back(position);
    return true;
}

template <typename Derived, typename Entry, typename Order>
typename CTable<Derived, Entry, Order>::Cursor CTable<Derived, Entry, Order>::FindEntry(std::string_view name) const {
    if (name.empty())
        return m_index.end();
    if constexpr (std::is_same_v<Order, CByteOrder>) {
        if (m_file.HoldsSnapshot()) {
            // In byte order the first entry of a name is the one the index
            // finds; a snapshot is looked up many times over, so by a hash.
            if (m_firstOfName.changes != m_indexChanges || m_firstOfName.size != m_index.size()) {
                m_firstOfName.entries.clear();
                m_firstOfName.entries.reserve(m_index.size());
                for (auto it = m_index.begin(); it != m_index.end(); ++it)
                    m_firstOfName.entries.emplace(it->m_name.View(), it);
                m_firstOfName.changes = m_indexChanges;
                m_firstOfName.size = m_index.size();
            }
            const auto found = m_firstOfName.entries.find(name);
            return found != m_firstOfName.entries.end() ? found->second : m_index.end();
        }
    }
    const auto found = LowerBound(name);
    return found != m_index.end() && found->m_name == name ? found : m_index.end();
}

template <typename Derived, typename Entry, typename Order>
typename CTable<Derived, Entry, Order>::Cursor CTable<Derived, Entry, Order>::FindRecordEntry() const {
    const auto& self = Self();
    // Looked up even for an empty name: a table that keeps blank records in
    // its index (the spell lists) has entries without a name.
    for (auto it = LowerBound(self.m_name); it != m_index.end() && it->m_name == self.m_name; ++it)
        if (it->m_position == self.m_position)
            return it;
    return m_index.end();
}

template <typename Derived, typename Entry, typename Order>
typename CTable<Derived, Entry, Order>::Cursor CTable<Derived, Entry, Order>::ReindexRecord(Cursor old) {
    const bool wasCurrent = old != m_index.end() && m_cursor == old;
    RemoveEntry(old);
    if constexpr (Derived::kReusesSlots) {
        // The slot is the record's own now; a blank record gives it back once.
        const std::int32_t position = Self().m_position;
        m_freeSlots.erase(std::remove(m_freeSlots.begin(), m_freeSlots.end(), position), m_freeSlots.end());
    }
    const Cursor added = AddEntry();
    if (wasCurrent)
        m_cursor = added;
    return added;
}

template <typename Derived, typename Entry, typename Order>
std::optional<std::int32_t> CTable<Derived, Entry, Order>::TakeFreeSlot() {
    if (m_freeSlots.empty())
        return std::nullopt;
    const std::int32_t position = m_freeSlots.back();
    m_freeSlots.pop_back();
    return position;
}

template <typename Derived, typename Entry, typename Order>
bool CTable<Derived, Entry, Order>::SelectByName(std::string_view name) {
    if (name.empty())
        return false;
    m_cursor = FindEntry(name);
    if (!HasCurrent())
        return false;
    return LoadCurrent();
}

template <typename Derived, typename Entry, typename Order>
typename CTable<Derived, Entry, Order>::Cursor CTable<Derived, Entry, Order>::RemoveEntry(Cursor entry) {
    if (entry == m_index.end())
        return entry;
    if (m_cursor == entry)
        m_cursor = m_index.end();
    ++m_indexChanges;
    return m_index.erase(entry);
}

} // namespace vantarrows
