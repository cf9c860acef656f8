/*
 * Builds the job runner's window from its generated form, which the base owns, copies the three
 * controls into the fields subclasses use, and sends the cancel button to CancelJob.
 */
#include "mainwindow/services/__FormStarthinweis_Base.h"

#include "platform/widgets/WindowTemplate.h"
#include "ui_FormStarthinweis.h"

#include <QPushButton>

__FormStarthinweis_Base::__FormStarthinweis_Base(QWidget* owner) : WModalDialog(owner) {}

__FormStarthinweis_Base::~__FormStarthinweis_Base() = default;

void __FormStarthinweis_Base::SetupWindow()
{
    m_ui = std::make_unique<Ui::ID_FormStarthinweis>();
    m_ui->setupUi(this);
    // The pointers are taken after setupUi, which creates the controls they point to.
    progb_1 = m_ui->progb_1;
    label_1 = m_ui->label_1;
    cb_cancel = m_ui->cb_cancel;

    // A caption without the system menu: the window closes itself when the job has ended.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowStaysOnTopHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint));
    progb_1->setStyleSheet(QStringLiteral("QProgressBar { background: rgb(200, 196, 188); text-align: center; }"
                                          "QProgressBar::chunk { background: rgb(60, 80, 120); }"));
    WindowTemplate::setUp(this, Owner());
    connect(cb_cancel, &QPushButton::clicked, this, [this] { CancelJob(); });
}
