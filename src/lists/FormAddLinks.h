#pragma once

#include "lists/FormAddLinks_Base.h"
#include "platform/WArray.h"
#include "platform/WString.h"

// Lists the web and mail addresses found in an entry's text; the user selects those that are to
// become attachments, and the caller gets them back joined by ";".
class FormAddLinks : public FormAddLinks_Base
{
    Q_OBJECT
public:
    FormAddLinks() = default;

    // The addresses, each preceded by ";".
    void SetLinks(const WString& text) { links = text; }

    // In: as set; out after result 1: the selected addresses in list order, joined by ";" (one
    // that holds a ";" in double quotes).
    WString links;
    WArray<WString> linkItems;

    void FillList();

protected:
    void OnCreate() override { FillList(); }
    void OnOk() override;
    void OnCancel() override { EndDialog(0); }
};
