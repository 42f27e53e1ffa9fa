#include "core/CTableStorage.h"

#include "core/CSnapshotFile.h"

#include <algorithm>
#include <utility>

namespace vantarrows {

CTableStorage::CTableStorage(CReporter& reporter, std::filesystem::path folder, CFileOpener& opener,
                             CLayout layout)
    : m_reporter(reporter), m_folder(std::move(folder)), m_opener(opener), m_layout(layout),
      m_fileName(layout.fileName) {}

CTableStorage::EOpened CTableStorage::Open(ETableOpen mode, bool staged) {
    m_commitEachWrite = mode != ETableOpen::CreateEmpty;
    // Only a table meant to be read alone is held in memory; one that is
    // read only because another program writes the folder reads the disk.
    const bool snapshot = mode == ETableOpen::ReadOnly;
    // A new file is built in a folder of the builder's own; any other opening
    // is of a data folder that other programs may share.
    if (mode != ETableOpen::CreateEmpty) {
        m_lock = m_opener.OpenFolder(m_folder, mode == ETableOpen::Normal ? EFolderUse::Write : EFolderUse::Read,
                                     m_reporter);
        if (FolderIsReadOnly())
            mode = ETableOpen::ReadOnly;
    }
    m_mode = mode;
    const auto found = mode == ETableOpen::CreateEmpty ? std::nullopt : m_opener.Locate(m_folder, m_layout.fileName);
    if (found) {
        m_fileName = found->filename().string();
        m_writable = mode != ETableOpen::ReadOnly;
        std::string refused;
        m_file = m_opener.OpenExisting(*found, m_writable, &refused);
        if (m_file) {
            if (snapshot)
                TakeSnapshot();
            return EOpened::Existing;
        }
        if (!refused.empty()) {
            m_reporter.Show("Cannot open " + m_fileName + " (" + refused +
                            "; only a regular file is opened as a table). The table stays empty.");
            return EOpened::Failed;
        }
    } else if (mode == ETableOpen::ReadOnly) {
        return EOpened::Missing;
    } else {
        m_fileName = std::string(m_layout.fileName);
        m_writable = true;
        if (staged) {
            m_staged = m_folder / ("." + m_fileName + ".new");
            m_opener.Remove(m_staged);
            m_file = m_opener.CreateNew(m_staged);
            if (!m_file)
                m_staged.clear();
        } else {
            m_file = m_opener.CreateNew(m_folder / m_fileName);
        }
        if (m_file)
            return EOpened::Created;
    }
    m_reporter.Show(std::string(m_layout.openFailure));
    return EOpened::Failed;
}

void CTableStorage::TakeSnapshot() {
    // A file much larger than any table of a few thousand records stays on
    // the disk and is read record by record.
    constexpr std::int64_t kLargestSnapshot = std::int64_t{64} << 20;
    // Bytes in memory that stay as they are are a snapshot already.
    if (m_file->HoldsStillBytes()) {
        m_snapshot = true;
        return;
    }
    const auto length = m_file->Length();
    if (!length || *length > kLargestSnapshot)
        return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*length));
    const auto got = m_file->ReadAt(0, bytes);
    // A read that fails or comes up short is left to the reads that follow,
    // which report it as they would.
    if (!got || *got != bytes.size())
        return;
    m_file = std::make_unique<CSnapshotFile>(std::move(bytes));
    m_snapshot = true;
}

bool CTableStorage::Publish(std::string_view notDone) {
    if (m_staged.empty())
        return m_file != nullptr;
    std::string why;
    if (!m_file->Sync()) {
        why = m_file->ErrorText();
    } else if (m_opener.RenameNoReplace(m_staged, m_folder / m_fileName, why)) {
        m_staged.clear();
        return true;
    }
    ReportWriteFailure(why, notDone);
    Discard();
    return false;
}

void CTableStorage::Discard() {
    m_file.reset();
    m_snapshot = false;
    if (!m_staged.empty())
        m_opener.Remove(m_staged);
    m_staged.clear();
}

std::optional<std::size_t> CTableStorage::ReadQuietly(std::int64_t offset, std::span<std::uint8_t> bytes) {
    if (!m_file)
        return std::nullopt;
    return m_file->ReadAt(offset, bytes);
}

bool CTableStorage::ReadRecord(std::int64_t offset, std::span<std::uint8_t> record) {
    std::string reason;
    if (!m_file) {
        reason = "the file is not open";
    } else if (const auto got = m_file->ReadAt(offset, record); !got) {
        reason = m_file->ErrorText();
    } else if (*got != record.size()) {
        reason = "the file ends before the record";
    } else {
        return true;
    }
    m_reporter.Show(Message("Cannot read ", reason, "The record was not loaded."));
    return false;
}

void CTableStorage::ReportWriteFailure(std::string_view reason, std::string_view notDone) {
    m_reporter.Show(Message("Cannot write ", reason, notDone));
}

std::string CTableStorage::Message(std::string_view what, std::string_view reason, std::string_view notDone) const {
    // Made in one piece: a refusal costs one string, not one per part.
    constexpr std::string_view open = " (", close = "). ";
    std::string text;
    text.reserve(what.size() + m_fileName.size() + open.size() + reason.size() + close.size() + notDone.size());
    text.append(what).append(m_fileName).append(open).append(reason).append(close).append(notDone);
    return text;
}

std::string CTableStorage::WhyNotWritable() const {
    if (FolderIsReadOnly())
        return m_lock->WhyReadOnly();
    if (!m_file)
        return "the file is not open";
    if (!m_writable)
        return "the file is open for reading only";
    return {};
}

bool CTableStorage::Write(std::int64_t offset, std::span<const std::uint8_t> bytes, std::string_view notDone,
                         std::span<std::uint8_t> undoRoom) {
    ++m_writes;
    // Why not is put into words only for a write that is refused.
    if (!IsWritable() || FolderIsReadOnly()) {
        ReportWriteFailure(WhyNotWritable(), notDone);
        return false;
    }
    // What the bytes replace, so that a write that fails (a full disk, a
    // failed commit) is undone and the file keeps agreeing with the index.
    // Only what the file holds there can be replaced: a write past its end
    // (a new file's records) keeps nothing.
    const auto length = m_file->Length();
    const std::int64_t held = length ? std::max<std::int64_t>(0, *length - offset) : 0;
    const std::size_t replaced = std::min(bytes.size(), static_cast<std::size_t>(held));
    // A save brings room of its own; otherwise a record's worth is kept from
    // one write to the next, so that a save allocates nothing, and a larger
    // write (a whole new file) has its own.
    std::vector<std::uint8_t> large;
    std::span<std::uint8_t> previous = undoRoom.first(std::min(replaced, undoRoom.size()));
    if (previous.size() < replaced) {
        auto& room = bytes.size() <= m_layout.recordSize ? m_undo : large;
        room.resize(replaced);
        previous = room;
    }
    const auto kept = length ? m_file->ReadAt(offset, previous) : std::nullopt;
    if (!kept) {
        ReportWriteFailure(m_file->ErrorText(), notDone);
        return false;
    }
    previous = previous.first(*kept);
    if (m_file->WriteAt(offset, bytes) && (!m_commitEachWrite || m_file->Sync()))
        return true;
    const std::string reason = m_file->ErrorText();
    if (m_file->WriteAt(offset, previous)) {
        if (offset + static_cast<std::int64_t>(bytes.size()) > *length)
            m_file->Truncate(*length);
        if (m_commitEachWrite)
            m_file->Sync();
    }
    ReportWriteFailure(reason, notDone);
    return false;
}

bool CTableStorage::CommitFile(std::string_view notDone) {
    if (!m_file) {
        ReportWriteFailure("the file is not open", notDone);
        return false;
    }
    if (!m_file->Sync()) {
        ReportWriteFailure(m_file->ErrorText(), notDone);
        return false;
    }
    return true;
}

std::optional<std::int64_t> CTableStorage::Length() {
    if (!m_file)
        return std::nullopt;
    return m_file->Length();
}

std::optional<std::int32_t> CTableStorage::AppendPosition(std::string_view notDone) {
    if (!m_file) {
        ReportWriteFailure("the file is not open", notDone);
        return std::nullopt;
    }
    const auto length = m_file->Length();
    if (!length) {
        ReportWriteFailure(m_file->ErrorText(), notDone);
        return std::nullopt;
    }
    const auto header = static_cast<std::int64_t>(m_layout.headerSize);
    const auto size = static_cast<std::int64_t>(m_layout.recordSize);
    const std::int64_t records = *length > header ? (*length - header) / size : 0;
    const std::int64_t position = header + records * size;
    if (position > std::numeric_limits<std::int32_t>::max()) {
        ReportWriteFailure("the file is full", notDone);
        return std::nullopt;
    }
    return static_cast<std::int32_t>(position);
}

bool CTableStorage::IsRecordPlace(std::int64_t offset) {
    const auto header = static_cast<std::int64_t>(m_layout.headerSize);
    const auto size = static_cast<std::int64_t>(m_layout.recordSize);
    if (offset < header || (offset - header) % size != 0 || !m_file)
        return false;
    const auto length = m_file->Length();
    if (!length)
        return false;
    const std::int64_t records = *length > header ? (*length - header) / size : 0;
    return offset <= header + records * size;
}

} // namespace vantarrows
