#pragma once
// Keeps a list widget showing a model's sorted rows, in the model's order.
// Between two refreshes a screen adds or removes a row or two, so the
// widget follows those changes row by row; it is filled anew only when it
// has shown nothing yet or the rows no longer say what changed.
//
// A list of many rows must not measure every row each time one changes,
// so all rows take the size of one: as high as any row, and as wide as the
// widest, which is found from each character's width without laying out
// the texts.

#include "screens/CSortedRows.h"
#include "ui/Latin1.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vantarrows {

class CRowWidths;

class CShownRows {
public:
    // Brings list up to rows; true when its rows changed. The widget's own
    // signals stay silent meanwhile.
    template <typename Ref>
    bool Show(QListWidget* list, const CSortedRows<Ref>& rows) {
        if (m_widths && m_revision == rows.Revision())
            return false;
        const QSignalBlocker blocker(list);
        if (m_widths && rows.ChangesSince(m_revision, m_changes)) {
            for (const auto& change : m_changes) {
                const auto index = static_cast<int>(change.index);
                if (change.added) {
                    const QString text = FromLatin1(change.text);
                    Added(text);
                    list->insertItem(index, text);
                } else {
                    QListWidgetItem* item = list->takeItem(index);
                    Removed(item->text());
                    delete item;
                }
            }
        } else {
            Start(list);
            list->clear();
            QStringList texts;
            texts.reserve(static_cast<qsizetype>(rows.Size()));
            for (const auto& row : rows.Rows()) {
                texts.append(FromLatin1(row.text));
                Added(texts.back());
            }
            list->addItems(texts);
        }
        m_revision = rows.Revision();
        return true;
    }

private:
    // Sets the list up on first use, and forgets the widths of its rows.
    void Start(QListWidget* list);
    void Added(const QString& text);
    void Removed(const QString& text);

    CRowWidths* m_widths = nullptr; // owned by the list
    std::uint64_t m_revision = 0;
    std::vector<CRowChange> m_changes;
};

} // namespace vantarrows
