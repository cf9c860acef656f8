#pragma once

#include "services/FormDropFrage_Base.h"

// Asks what to do with dropped or passed files: open them, add them to the current file, or
// nothing. The main window and the entry editor each keep one.
class FormDropFrage : public FormDropFrage_Base
{
    Q_OBJECT
public:
    // The kinds of files the question is about; they decide the first option's text.
    static constexpr int kDataFiles = 1;  // data, exchange or CSV files
    static constexpr int kTextFiles = 2;  // text or RTF files

    // The answers.
    static constexpr int kNoAction = 0;
    static constexpr int kOpen = 1;
    static constexpr int kAdd = 2;

    FormDropFrage() = default;

    void SetFileKind(int kind) { fileKind_ = kind; }

    // Read after result 1: kOpen, kAdd or kNoAction. Cancel keeps the last answer.
    int choice = kNoAction;

protected:
    void OnCreate() override;
    void OnOk() override;
    void OnCancel() override;

private:
    int fileKind_ = 0;
};
