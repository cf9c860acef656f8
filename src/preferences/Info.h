#pragma once

#include "preferences/Info_Base.h"

// The program's information box: its data, the contact address and the web links. It is run
// with Create and closed with its close box; nothing is read back.
class Info : public Info_Base
{
    Q_OBJECT
public:
    Info() = default;

    // The program data as the box shows it (tab-separated lines).
    [[nodiscard]] static QString ProgramData();

protected:
    void FillTexts() override;
};
