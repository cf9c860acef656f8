/*
 * Applies the settings' background colour to the controls of the search windows, and fills a
 * preview box with an entry's rendered text.
 */
#include "search/EntryPreview.h"

#include "controls/ExtendedRTB.h"
#include "data/WDaten.h"
#include "platform/LineEnds.h"
#include "platform/widgets/ReadableColours.h"
#include "settings/WSettings.h"

#include <QTextCursor>

void EntryPreview::ApplyBackColor(const WSettings* settings, const QList<QWidget*>& controls)
{
    if (!settings || settings->BackColor.isEmpty())
        return;
    for (QWidget* control : controls)
        ReadableColours::SetBackground(control, settings->BackColor.toQColor());
}

void EntryPreview::Show(ExtendedRTB* box, const WString& text, const WSettings* settings, QWidget* focusTarget)
{
    // The focus moves before the text is replaced, and only when the box itself holds it.
    if (focusTarget && box->hasFocus())
        focusTarget->setFocus();
    box->SetText(LineEnds::toWidget(text));
    if (settings)
        box->document()->setDefaultFont(settings->MainSchrift.toQFont());
    WDaten::RenderMarkup(box->document());
    QTextCursor cursor = box->textCursor();
    cursor.clearSelection();
    box->setTextCursor(cursor);
}
