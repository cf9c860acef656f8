#pragma once

#include "editor/FormEditFWort_Base.h"
#include "platform/WString.h"

// Enters a new foreign word with its meaning, or changes one. Both must be given; they are
// taken as typed (blanks too).
class FormEditFWort : public FormEditFWort_Base
{
    Q_OBJECT
public:
    static const QString kRefusedTitle;
    static const QString kRefusedText;

    FormEditFWort() = default;

    // `change`: false for a new word (empty boxes), true to change the given word and meaning.
    void SetData(bool change, const WString& word, const WString& meaning);

    // Read after result 1.
    WString fremdwort;
    WString bedeutung;

protected:
    void OnCreate() override;
    void OnOk() override;

private:
    bool change_ = false;
};
