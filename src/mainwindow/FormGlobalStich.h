#pragma once

#include "mainwindow/FormGlobalStich_Base.h"

#include "platform/WString.h"

// Asks for a keyword that the import adds to every imported entry.
class FormGlobalStich : public FormGlobalStich_Base
{
    Q_OBJECT
public:
    FormGlobalStich() = default;

    // Read after result 1: the text as typed (the caller trims it); kept until the next OK.
    WString keyword;

protected:
    void OnOk() override;
    void OnCancel() override;
};
