#pragma once

#include "exchange/BlankLineCounts.h"
#include "exchange/FormExportFormat_Base.h"

class QLineEdit;
class WUpDown;

// "Export- und Druckvorschau": edits the four blank-line counts of printouts and text exports
// with a live preview of two sample entries. The owner hands its counts in with SetData and
// copies `counts` back only after result 1.
class FormExportFormat : public FormExportFormat_Base
{
    Q_OBJECT
public:
    FormExportFormat() = default;

    void SetData(int afterHeading, int afterCaption, int betweenSections, int betweenEntries);
    void SetData(const BlankLineCounts& counts);

    // Read after result 1.
    BlankLineCounts counts;

protected:
    void OnCreate() override;
    void OnCountChanged(int index) override;
    void OnOk() override;
    void OnCancel() override;

private:
    QLineEdit* box(int index) const;
    WUpDown* spin(int index) const;
    BlankLineCounts countsInBoxes() const;
    void BuildLayoutPreview();

    bool filling_ = false;
};
