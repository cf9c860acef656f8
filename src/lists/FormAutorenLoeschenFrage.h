#pragma once

#include "lists/FormAutorenLoeschenFrage_Base.h"

// Asks what a delete request of the author list is to do: remove the author from its entries (1)
// or delete those entries (2, after a warning).
class FormAutorenLoeschenFrage : public FormAutorenLoeschenFrage_Base
{
    Q_OBJECT
public:
    FormAutorenLoeschenFrage() = default;

    // 1 or 2 after result 1; -1 after "&Abbruch".
    int choice = -1;

protected:
    void OnOk() override;
    void OnCancel() override;
};
