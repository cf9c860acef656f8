#pragma once

#include "lists/FormAuliste_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"

class WDaten;

// The author list: the distinct authors of every entry (full mode: choose one to search for, or
// ask to remove an author from its entries or to delete them), or of a list of entries
// (restricted mode: select any number; they come back sorted through the exchange record).
class FormAuliste : public FormAuliste_Base
{
    Q_OBJECT
public:
    static constexpr const char* kPlacementSection = "AutorlisteKoordinaten";

    FormAuliste();

    // Full mode.
    void SetData(WDaten* data);
    // Restricted mode: the authors of these entries (1-based; numbers outside the card index give
    // empty entries).
    void SetDataForResults(WDaten* data, const WArray<long>& numbers);
    // Runs the window over `owner` with `record`, or with the form's own record when null.
    int Create(QWidget* owner, FormAulisteFDXStruct* record = nullptr);

    WArray<long> entryNumbers;
    bool restricted = false;
    bool offerNewTab = false;

    // Read after result 1.
    WString chosenAuthor;
    bool newTab = false;
    bool deleteRequested = false;
    int deleteChoice = 0;

    // The authors listed, in list order.
    const QStringList& Authors() const { return lb_1->List().Items(); }

protected:
    void OnCreate() override;
    bool OnCloseQuery() override;
    void OnSearchChange() override;
    void OnListSelect() override;
    void OnDoubleClick() override;
    void OnOk() override;
    void OnDelete() override;

private:
    // Drops what only the open window needs (see WindowRelease).
    void ReleaseContents();
    void BuildList();
    // The row the user works on: the selected row (full mode) or the row under the caret
    // (restricted mode); -1 when none.
    int CaretItemRow() const;
    void WriteBack();
    void SavePlacement();

    WDaten* data_ = nullptr;
};
