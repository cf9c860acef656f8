#pragma once

#include "platform/widgets/WDialog.h"

// A window that stays open beside its owner (it stays above it) and reports to it through
// PostPrivateMessage.
class WModelessDialog : public WDialog
{
    Q_OBJECT
public:
    using WDialog::WDialog;

    // Whether the window takes the keyboard as it opens. One that opens by itself, not at the user's
    // command, leaves it with the window the user works in.
    enum class Activation {
        Activate,
        KeepFocus
    };

    // Builds the window over `owner` and shows it; returns at once.
    bool Create(QWidget* owner, Activation activation = Activation::Activate);

protected:
    // For a window that minimises itself as it hands an entry to its owner (called in its
    // constructor): it stands over the whole program instead of its owner, since a window manager
    // minimises the owner of a transient window along with it (openbox does), and the owner that
    // shows the entry would go too. It still stays above the program's other windows.
    void MinimisesItself() { minimisesItself_ = true; }
    void showEvent(QShowEvent* event) override;

private:
    bool minimisesItself_ = false;
};
