#pragma once
// The sheet as a PDF document: the pages of the plain sheet painted by
// CSheetPainter, with the font embedded, the character's name as the
// document's title and the program as its creator, A4 or Letter by the
// locale. Written through the same safe write as the plain sheet.

#include "screens/CCharacterWriter.h"
#include "sheet/SheetPages.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <vector>

namespace vantarrows {

class CPdfSheetWriter : public CCharacterWriter {
public:
    std::string Extension() const override { return "pdf"; }
    std::string Description() const override { return "PDF document"; }
    std::string Bytes(CWriteJob& job, std::string& bytes) const override;

    // The PDF of the pages; empty when it could not be made (why in failure).
    static QByteArray Render(const std::vector<CSheetPage>& pages, const QString& title,
                             const QPageLayout& layout, std::string& failure);
};

} // namespace vantarrows
