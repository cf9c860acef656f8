/*
 * Builds the chooser's controls and routes the button, combo and list signals to handlers the
 * subclass supplies.
 */
#include "mainwindow/FormNotizChange_Base.h"

#include "platform/widgets/WindowTemplate.h"

#include <QItemSelectionModel>

FormNotizChange_Base::FormNotizChange_Base(QWidget* owner) : WModalDialog(owner) {}

void FormNotizChange_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());
    connect(cb_1, &QPushButton::clicked, this, [this] { OnOpen(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { reject(); });
    // activated fires only when the user chooses, so OnCreate's setCurrentIndex does not re-sort.
    connect(combo_1, &QComboBox::activated, this, [this] { OnSortChange(); });
    connect(lv_1, &QAbstractItemView::doubleClicked, this, [this] { OnOpen(); });
    connect(lv_1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { OnSelectionChange(); });
}
