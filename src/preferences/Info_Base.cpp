/*
 * Builds the information box: creates the form's controls, applies the window template with the
 * owner, styles every link and gives it its target, then lets the derived class fill in the texts.
 */
#include "preferences/Info_Base.h"

#include "platform/WFont.h"
#include "platform/widgets/WindowTemplate.h"
#include "preferences/ProgramInfo.h"

namespace {

// Every link of the box has the desktop's link colour, whether new, held or used, and is underlined.
void styleLink(LinkLabel* link)
{
    const QColor linkColour = link->palette().color(QPalette::Link);
    link->setFont(WFont::fromDescription(QStringLiteral("8.MS Sans Serif.Weight=0.Underline")).toQFont());
    link->SetUnderline(true);
    link->SetLinkColor(linkColour);
    link->SetActiveColor(linkColour);
    link->SetVisitedColor(linkColour);
}

}  // namespace

Info_Base::Info_Base(QWidget* owner) : WModalDialog(owner) {}

void Info_Base::SetupWindow()
{
    setupUi(this);
    WindowTemplate::setUp(this, Owner());

    styleLink(mailtolink_1);
    mailtolink_1->setText(ProgramInfo::kContactMail);
    mailtolink_1->address = ProgramInfo::kContactMail;
    mailtolink_1->subject = ProgramInfo::kNameAndVersion;
    mailtolink_1->body.clear();
    for (const ProgramInfo::WebLinkRow& row : ProgramInfo::kWebLinks) {
        // The label is looked up by the object name in the table, so each WebLinkRow's member must
        // name a WebLink of the form.
        auto* link = findChild<WebLink*>(QLatin1String(row.member));
        styleLink(link);
        link->setText(row.caption);
        link->address = row.address;
    }
    // Called last, so FillTexts finds every control already created and every link already styled.
    FillTexts();
}
