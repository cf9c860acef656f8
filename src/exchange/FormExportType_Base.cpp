/*
 * Builds the export format dialog's window: fills the format list, sets the explanatory text and
 * routes the list and the two buttons to the pure virtual handlers that FormExportType implements.
 */
#include "exchange/FormExportType_Base.h"

#include "platform/widgets/WindowTemplate.h"

FormExportType_Base::FormExportType_Base(QWidget* owner) : WModalDialog(owner) {}

void FormExportType_Base::SetupWindow()
{
    setupUi(this);
    // Index 0 is the exchange format and index 1 is CSV, in the order given here.
    combo_1->addItems({QStringLiteral("Notizenhorst-Format"), QStringLiteral("CSV (Komma getrennte Werte)")});
    label_2->setText(QStringLiteral(
        "Die Felder Anmerkung/Text, Autor/Quelle und Stichworteinträge werden immer exportiert. Bei "
        "Notizenhorstdaten werden außerdem noch Vermerk, Zeitstempel sowie Verknüpfungen exportiert. Unten finden "
        "Sie je nach Exportformat Felder, die optional mit exportiert werden können oder auch nicht."));
    rtb_1->SetTextLimit(0);
    WindowTemplate::setUp(this, Owner());
    // activated fires only on a user's choice, not when the index is set in code.
    connect(combo_1, &QComboBox::activated, this, [this] { OnFormatChanged(); });
    connect(cb_1, &QPushButton::clicked, this, [this] { ExportEntries(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { OnCancel(); });
}
