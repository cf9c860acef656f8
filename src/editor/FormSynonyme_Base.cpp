/*
 * Builds the modeless synonyms window with minimise and maximise buttons. Selection changes go to
 * OnListSelect, while both a double click and the first button go to OnShowMeanings. The last line
 * gives Enter to the first button and Escape to the second.
 */
#include "editor/FormSynonyme_Base.h"

#include "editor/DialogKeys.h"
#include "platform/widgets/WindowTemplate.h"

FormSynonyme_Base::FormSynonyme_Base(QWidget* owner) : WModelessDialog(owner) {}

void FormSynonyme_Base::SetupWindow()
{
    setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    WindowTemplate::setUp(this, Owner());
    connect(lb_1, &QListWidget::itemSelectionChanged, this, [this] { OnListSelect(); });
    connect(lb_1, &QListWidget::itemDoubleClicked, this, [this] { OnShowMeanings(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { OnShowMeanings(); });
    // Escape closes the window as its close box does.
    connect(cb_2, &QPushButton::clicked, this, [this] { close(); });
    DialogKeys::attach(this, cb_1, cb_2);
}
