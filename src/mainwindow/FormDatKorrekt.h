#pragma once

#include "mainwindow/FormDatKorrekt_Base.h"

// Asks which correction of the data file to run: the keywords or the attachment paths.
class FormDatKorrekt : public FormDatKorrekt_Base
{
    Q_OBJECT
public:
    FormDatKorrekt() = default;

    // Read after result 1: true for the keywords, false for the attachment paths.
    bool fixKeywords = false;

protected:
    void OnCreate() override;
    void OnOk() override;
    void OnCancel() override;
};
