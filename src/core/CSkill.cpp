#include "core/CSkill.h"

#include "core/CRawSkillFile.h"
#include "core/CRecordReader.h"
#include "core/CRecordWriter.h"
#include "core/Vocabulary.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace vantarrows {

CSkillEntry CSkill::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    // The load is given whole heads; anything shorter is read field by
    // field, which refuses it as every record read does.
    if (bytes.size() < kIndexBytes) {
        CRecordReader in(bytes);
        const auto name = in.GetTextView(kNameSize);
        in.Skip(kSpellListOffset - kNameSize);
        return CSkillEntry{{name, offset}, in.GetInt16()};
    }
    static_assert(kNameSize == CIndexName::kCapacity + 1);
    const auto flag = static_cast<std::uint16_t>(bytes[kSpellListOffset] | (bytes[kSpellListOffset + 1] << 8));
    return CSkillEntry{{CIndexName::FromField(bytes.first<kNameSize>()), offset}, static_cast<std::int16_t>(flag)};
}

// After the entry reader, so that the load makes its entries in line.
template class CTable<CSkill, CSkillEntry>;

bool CSkill::OnLoadMemoryError() {
    // Shown once: with memory gone, every further record would fail the same way.
    if (!m_memoryErrorShown) {
        m_memoryErrorShown = true;
        Reporter().Show("Memory Error");
        Reporter().RequestQuit();
    }
    return true;
}

void CSkill::AfterOpen(ETableOpen mode, CTableStorage::EOpened how) {
    if (how == CTableStorage::EOpened::Existing) {
        if (LoadAll() == CTableStorage::EPass::ReadError)
            Reporter().Show("Cannot read " + FileName() + " (" + m_file.ErrorText() +
                            "). Only part of the K/S table was loaded.");
    } else if (how == CTableStorage::EOpened::Created && mode == ETableOpen::Normal) {
        ImportRaw();
    }
}

void CSkill::ImportRaw() {
    auto& opener = m_file.Opener();
    const auto path = opener.Locate(m_file.Folder(), "skills.lst");
    if (!path) {
        // Nothing can be imported; skill.lst stays an empty table.
        Reporter().Show("getmps: can't open file");
        m_file.Publish("The K/S table was not made.");
        return;
    }
    errno = 0;
    std::string refused;
    auto raw = opener.OpenExisting(*path, false, &refused);
    if (!raw) {
        const std::string why = !refused.empty() ? refused + "; only a regular file is read"
                                : errno != 0     ? std::string(std::strerror(errno))
                                                 : std::string("it cannot be opened");
        Reporter().Show("Cannot open " + path->filename().string() + " (" + why +
                        "). The K/S areas were not imported.");
        m_file.Discard();
        return;
    }
    // Every record is made in place in the bytes of the new file as its area
    // is read. Names longer than their fields are cut there, as their fields
    // hold them, so the fields kept are those the records read back to.
    CRawSkillFile::CReader reader(*raw);
    // Room for every area the file can hold (each record fills its own
    // bytes whole) and for their entries, kept by the thread for its next
    // import: room of this size made and freed again costs more than the
    // records made in it. No message is shown before the room is done with,
    // so no other import can start on the thread while it is in use.
    struct CImportRoom {
        std::unique_ptr<std::uint8_t[]> records =
            std::make_unique_for_overwrite<std::uint8_t[]>(CRawSkillFile::kAreaCount * kRecordSize);
        std::vector<CSkillEntry> entries;
        std::vector<std::pair<int, int>> crossLater;
    };
    thread_local CImportRoom kept;
    const std::span<std::uint8_t> bytes(kept.records.get(), CRawSkillFile::kAreaCount * kRecordSize);
    std::vector<CSkillEntry>& entries = kept.entries;
    entries.clear();
    entries.reserve(CRawSkillFile::kAreaCount);
    const auto fit = [](std::string& field, std::string_view text, std::size_t size) {
        field.assign(FittedText(text, size));
    };
    const auto recordAt = [bytes](int place) {
        return bytes.subspan(static_cast<std::size_t>(place) * kRecordSize, kRecordSize);
    };
    // The name of an area already made, as its record holds it.
    const auto nameAt = [&recordAt](int place) { return CRecordReader(recordAt(place)).GetTextView(kNameSize); };
    // The areas whose cross-study index points further on, with that index:
    // whether it names an area is known only once the areas are counted.
    std::vector<std::pair<int, int>>& crossLater = kept.crossLater;
    // Room for every area at once, as for the entries; the sub-area names
    // of an area likewise.
    crossLater.clear();
    crossLater.reserve(CRawSkillFile::kAreaCount);
    CRawSkill area;
    area.m_subAreas.reserve(CRawSkillFile::kKeptSubAreas);
    for (int i = 0; reader.Next(area); ++i) {
        fit(m_name, area.m_name, kNameSize);
        m_hekaGenerating = area.m_hekaGenerating;
        m_spellList = area.m_spellList;
        // Index 0 means none, so the first area can never be a cross-study
        // target; an index outside the areas read names nothing either.
        const int cross = area.m_crossStudyIndex;
        m_crossStudies = cross > 0 && cross <= i ? 1 : 0;
        fit(m_crossStudy, !m_crossStudies ? std::string_view() : cross < i ? nameAt(cross) : std::string_view(m_name),
            kNameSize);
        if (cross > i)
            crossLater.emplace_back(i, cross);
        // The names were read as a stack, so the last one read comes first;
        // the fields past them are empty.
        const std::size_t given = std::min(area.m_subAreas.size(), kSubAreaCount);
        for (std::size_t k = 0; k < given; ++k)
            fit(m_subAreas[k], area.m_subAreas[given - 1 - k], kSubAreaSize);
        for (std::size_t k = given; k < kSubAreaCount; ++k)
            m_subAreas[k].clear();
        m_trait = CRawSkillFile::TraitOfPlace(i);
        fit(m_attribute1, NameOfCode(area.m_attributeCode1), kAttributeSize);
        fit(m_attribute2, NameOfCode(area.m_attributeCode2), kAttributeSize);
        fit(m_hekaAttribute1, NameOfCode(area.m_hekaCode1), kAttributeSize);
        fit(m_hekaAttribute2, NameOfCode(area.m_hekaCode2), kAttributeSize);
        m_position = static_cast<std::int32_t>(i * static_cast<int>(kRecordSize));
        CRecordWriter record(recordAt(i));
        EncodeRecord(record);
        entries.push_back(MakeEntry());
    }
    raw.reset();
    const int count = reader.Count();
    bool remade = false;
    for (const auto& [place, cross] : crossLater) {
        if (cross >= count)
            continue;
        CRecordReader in(recordAt(place));
        DecodeRecord(in);
        m_crossStudies = 1;
        fit(m_crossStudy, nameAt(cross), kNameSize);
        CRecordWriter out(recordAt(place));
        EncodeRecord(out);
        remade = true;
    }
    // The fields are left holding the last area, as they are after it is made.
    if (remade) {
        CRecordReader in(recordAt(count - 1));
        DecodeRecord(in);
    }
    constexpr std::string_view notDone = "The K/S areas were not imported.";
    if (count != 0 && !m_file.Write(0, bytes.first(static_cast<std::size_t>(count) * kRecordSize), notDone)) {
        m_file.Discard();
        return;
    }
    if (!m_file.Publish(notDone))
        return;
    for (auto& entry : entries)
        InsertEntry(std::move(entry));
    if (!reader.Complete()) {
        // Made in one piece rather than joined from temporaries.
        std::string message;
        message.reserve(96);
        message.append("skills.lst holds only ")
            .append(std::to_string(count))
            .append(" of the ")
            .append(std::to_string(CRawSkillFile::kAreaCount))
            .append(" K/S areas; only these were imported.");
        Reporter().Show(message);
    }
}

} // namespace vantarrows
