/*
 * Builds the picker's window from the designer controls and the window template, then fills the
 * grid through OnGridCreate before connecting the grid and the two buttons. Finally it binds
 * Escape to the cancel button.
 */
#include "editor/FormSymbol_Base.h"

#include "editor/DialogKeys.h"
#include "platform/widgets/WindowTemplate.h"

FormSymbol_Base::FormSymbol_Base(QWidget* owner) : WModalDialog(owner) {}

void FormSymbol_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    OnGridCreate();
    connect(grid_1, &QTableWidget::cellDoubleClicked, this, [this] { OnGridDoubleClick(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { OnInsert(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
    DialogKeys::attach(this, nullptr, cb_2);
}
