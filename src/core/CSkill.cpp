#include "core/CSkill.h"

#include "core/CRawSkillFile.h"
#include "core/Vocabulary.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace vantarrows {

template class CTable<CSkill, CSkillEntry>;

CSkillEntry CSkill::EntryFromRecord(std::span<const std::uint8_t> bytes, std::int32_t offset) {
    CRecordReader in(bytes);
    const auto name = in.GetTextView(kNameSize);
    in.Skip(kSpellListOffset - kNameSize);
    return CSkillEntry{{name, offset}, in.GetInt16()};
}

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
    const auto read = CRawSkillFile::Read(*raw);
    raw.reset();
    const auto& areas = read.m_areas;
    const auto count = static_cast<int>(areas.size());

    std::vector<std::uint8_t> bytes;
    bytes.reserve(areas.size() * kRecordSize);
    std::vector<CSkillEntry> entries;
    for (int i = 0; i < count; ++i) {
        const CRawSkill& area = areas[static_cast<std::size_t>(i)];
        m_name = area.m_name;
        m_hekaGenerating = area.m_hekaGenerating;
        m_spellList = area.m_spellList;
        // Index 0 means none, so the first area can never be a cross-study
        // target; an index outside the areas read names nothing either.
        const int cross = area.m_crossStudyIndex;
        m_crossStudies = cross > 0 && cross < count ? 1 : 0;
        m_crossStudy = m_crossStudies ? areas[static_cast<std::size_t>(cross)].m_name : std::string();
        // The names were read as a stack, so the last one read comes first.
        for (std::size_t k = 0; k < kSubAreaCount; ++k)
            m_subAreas[k] = k < area.m_subAreas.size() ? area.m_subAreas[area.m_subAreas.size() - 1 - k]
                                                       : std::string();
        m_trait = CRawSkillFile::TraitOfPlace(i);
        m_attribute1 = std::string(NameOfCode(area.m_attributeCode1));
        m_attribute2 = std::string(NameOfCode(area.m_attributeCode2));
        m_hekaAttribute1 = std::string(NameOfCode(area.m_hekaCode1));
        m_hekaAttribute2 = std::string(NameOfCode(area.m_hekaCode2));
        m_position = static_cast<std::int32_t>(i * static_cast<int>(kRecordSize));
        // Names longer than their fields are cut there, as their fields hold them.
        const auto record = Encode();
        CRecordReader cut(record);
        DecodeRecord(cut);
        bytes.insert(bytes.end(), record.begin(), record.end());
        entries.push_back(MakeEntry());
    }
    constexpr std::string_view notDone = "The K/S areas were not imported.";
    if (!bytes.empty() && !m_file.Write(0, bytes, notDone)) {
        m_file.Discard();
        return;
    }
    if (!m_file.Publish(notDone))
        return;
    for (auto& entry : entries)
        InsertEntry(std::move(entry));
    if (!read.m_complete)
        Reporter().Show("skills.lst holds only " + std::to_string(count) + " of the " +
                        std::to_string(CRawSkillFile::kAreaCount) + " K/S areas; only these were imported.");
}

} // namespace vantarrows
