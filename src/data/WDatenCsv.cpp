#include "data/WDaten.h"

#include "data/CsvReader.h"
#include "data/DataFileHeader.h"
#include "data/MarkupRenderer.h"

bool WDaten::ImportCsv(const QString& path, bool add, const WString& separator, const WArray<bool>& fields,
                       const WArray<int>& codes, QString* error)
{
    CsvReader reader(progressSink_, *clock_);
    WArray<SDaten> rows;
    if (!reader.Load(path, error) || !reader.Fill(rows, {separator, fields, codes}, importKeyword_, error)) {
        // The merge step that follows must not merge an earlier import again.
        importBuffer_.clear();
        return true;
    }
    // The card index is emptied only once the whole file has been read.
    if (!add && !entries_.isEmpty()) {
        ClearData();
        SetMergeCheck(0);
    }
    importBuffer_ = std::move(rows);
    version_ = DataFileHeader::kCurrentVersion;
    return false;
}

void WDaten::RenderMarkup(QTextDocument* document)
{
    if (document)
        MarkupRenderer::Render(*document);
}
