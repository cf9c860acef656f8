#pragma once

#include "platform/widgets/WDialog.h"

// A dialog run modally: the caller hands its data over, runs Create and reads the public
// members after result 1.
class WModalDialog : public WDialog
{
    Q_OBJECT
public:
    using WDialog::WDialog;

    // Builds the window, runs it modally over `owner` and returns its result (GetResult),
    // so callers may test either.
    int Create(QWidget* owner);
};
