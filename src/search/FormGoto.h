#pragma once

#include "search/FormGoto_Base.h"

#include <QString>

// Asks for one entry number between 1 and the number of entries: to show it (go-to mode) or
// as the target position of the current entry (move mode).
class FormGoto : public FormGoto_Base
{
    Q_OBJECT
public:
    FormGoto() = default;

    void SetData(quint32 maxNumber, bool gotoMode);

    // Read after result 1: the number typed, 1-based.
    quint32 number = 0;

    // The box's text as a decimal number: leading white space and a sign allowed, reading stops
    // at the first non-digit, empty text gives 0. Too long a number stays at the largest value
    // instead of wrapping to a small one; a negative number gives 0.
    [[nodiscard]] static quint32 ParseNumber(const QString& text);

protected:
    void OnCreate() override;
    bool OnOk() override;

private:
    quint32 maxNumber_ = 0;
    bool gotoMode_ = true;
};
