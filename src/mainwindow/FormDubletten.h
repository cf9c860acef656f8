#pragma once

#include "mainwindow/FormDubletten_Base.h"

// Asks whether duplicates are let in when files are added (mode 0) and which fields make two
// entries duplicates (both modes).
class FormDubletten : public FormDubletten_Base
{
    Q_OBJECT
public:
    static constexpr int kAddingFiles = 0;
    static constexpr int kDuplicateSearch = 1;

    FormDubletten() = default;

    void SetMode(int mode) { mode_ = mode; }

    // Read after result 1: the card index's merge-check mask (1 text, 2 author/source,
    // 4 keywords; 0 lets every entry in).
    int criteria = 0;

protected:
    void OnCreate() override;
    void OnOk() override;
    void OnAllowDuplicates() override { EnableCriteria(false); }
    void OnFilterDuplicates() override { EnableCriteria(true); }

private:
    void EnableCriteria(bool enabled);

    int mode_ = kAddingFiles;
};
