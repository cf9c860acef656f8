/*
 * Opens the result window, the title list and the entry popup while DarkPalette is in force, and
 * checks their text widgets with the fixture's readableText helper. The result text is also
 * measured as drawn, through shownContrast on its viewport, against
 * ReadableColours::kMinimumContrast.
 */
#include "search/FormShowFixture.h"

#include "controls/ExtendedRTB.h"
#include "lists/WSharedFunctions.h"
#include "search/FormPopup.h"
#include "search/FormShowTitles.h"
#include "support/CountedRecords.h"
#include "support/DarkPalette.h"

#include <QLabel>

namespace {

using showtest::searchFor;

// Under a dark desktop scheme the result window, the previews beside the card index and the
// entry popup keep their light backgrounds with dark text.
class SearchColours : public showtest::FormShowFixture
{
protected:
    DarkPalette dark;
};

TEST_F(SearchColours, TheResultWindowReadsUnderADarkPalette)
{
    open(searchFor("garten", 1));
    for (const char* name : {"rtb_main", "rtb_autor", "rtb_vermerk", "rtb_stichwort", "lv_eintrag"})
        EXPECT_TRUE(readableText(control<QWidget>(name)));
    auto* text = control<ExtendedRTB>("rtb_main");
    ASSERT_FALSE(text->toPlainText().isEmpty());
    // Besides checking the palette, this compares the contrast actually drawn on the viewport.
    EXPECT_GE(shownContrast(text->viewport()), ReadableColours::kMinimumContrast);
}

TEST_F(SearchColours, TheTitleListsPreviewReadsUnderADarkPalette)
{
    WSharedFunctions shared;
    fixtures::CountedRecords records;
    FormShowTitles titles{records.recorder()};
    // The title list uses the fixture's card index and settings, and records its actions through
    // CountedRecords.
    titles.SetData(&data, &shared, &settings);
    ASSERT_TRUE(titles.Create(&owner));
    for (const char* name : {"textb_1", "textb_2", "rtb_1", "lv_1"})
        EXPECT_TRUE(readableText(titles.findChild<QWidget*>(QString::fromLatin1(name))));
    titles.close();
}

TEST_F(SearchColours, TheEntryPopupReadsUnderADarkPalette)
{
    FormPopup popup;
    popup.SetData(WString(QStringLiteral("Eintrag 3:\r\n» Haus")), QPoint(100, 100), 3);
    ASSERT_TRUE(popup.Create(&owner));
    popup.ShowPopup();
    EXPECT_TRUE(
        readableText(popup.findChild<QLabel*>(QStringLiteral("label_1")), QPalette::Window, QPalette::WindowText));
    popup.close();
}

}  // namespace
