/*
 * Drives the program information dialog, which has no buttons and ends only by closing. It opens
 * over a visible owner widget through driveModal, so each drive closes the dialog itself. The
 * checks cover the label texts and their line breaks, that the control ids 101 to 124 are all
 * present, and the look of the eight link labels under both the default and a dark palette. Clicks
 * on the mail link and the web links are caught by OpenedUrls, which collects the opened
 * addresses.
 */
#include "preferences/Info.h"

#include "controls/MailToLink.h"
#include "controls/WebLink.h"
#include "platform/widgets/WindowTemplate.h"
#include "preferences/ProgramInfo.h"
#include "support/DarkPalette.h"
#include "support/ModalDriver.h"
#include "support/OpenedUrls.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InfoTest : public ::testing::Test
{
protected:
    InfoTest()
    {
        // The dialog gets a shown owner with a fixed geometry as its parent.
        owner.setGeometry(100, 80, 600, 500);
        owner.show();
    }

    int run(const std::function<void(QDialog*)>& drive)
    {
        // Unlike driveAndClose, driveModal leaves closing to `drive`, so every drive ends with
        // info.close().
        return driveModal([this] { return info.Create(&owner); }, drive);
    }

    template <typename T = QLabel>
    T* control(const char* name)
    {
        return info.findChild<T*>(QLatin1String(name));
    }

    static void click(QWidget* link) { QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, 2)); }

    QWidget owner;
    Info info;
};

TEST_F(InfoTest, ShowsTheProgramDataWithItsOwnLineBreaks)
{
    run([&](QDialog*) {
        EXPECT_EQ(info.windowTitle(), "Notizenhorst 2.68");
        EXPECT_EQ(info.objectName(), "ID_Info");
        // The label keeps its breaks as stored, mixing "\n\r" with one "\r\n" before "Icons".
        EXPECT_EQ(control("label_1")->text(), QString(" Name:\tNotizenhorst 2.68\n\r Autor:\t") + ProgramInfo::kAuthor
                                                  + "\n\r Status:\tFreeware\n\r Datum:\t1. Dezember 2005\r\n Icons:\t"
                                                  + ProgramInfo::kIconDesigner);
        EXPECT_EQ(control("label_2")->text(), "Für Kritik, Lob und Anregungen bitte an diese Emailadresse schreiben.");
        EXPECT_EQ(control("label_3")->text(), "Updates, Freeware, Aktuelles.\r\nDie Homepage.");
        EXPECT_EQ(control("label_4")->text(),
                  "Willst du über Updates und neue Software auf dem Laufenden gehalten werden?");
        EXPECT_EQ(control("weblink_2")->text(), "Notizenhorst-Newsletter");
        EXPECT_FALSE(control("label_6")->text().isEmpty());
        EXPECT_FALSE(control("label_8")->text().isEmpty());
        // No buttons: only the close box ends it.
        EXPECT_TRUE(info.findChildren<QPushButton*>().isEmpty());
        // All 24 ids from 101 to 124 must resolve to a control.
        for (int id = 101; id <= 124; ++id)
            EXPECT_NE(WindowTemplate::control(&info, id), nullptr) << id;
        info.close();
    });
    EXPECT_EQ(info.GetResult(), 0);
}

TEST_F(InfoTest, EveryLinkHasThePalettesLinkColourUnderlinedWithAPointingHand)
{
    run([&](QDialog*) {
        const QList<LinkLabel*> links = info.findChildren<LinkLabel*>();
        // Every link, whatever its type, must take the palette's link colour, an underline and the
        // pointing-hand cursor.
        ASSERT_EQ(links.size(), 8);
        for (LinkLabel* link : links) {
            SCOPED_TRACE(link->objectName().toStdString());
            EXPECT_EQ(link->palette().color(QPalette::WindowText), link->palette().color(QPalette::Link));
            EXPECT_TRUE(link->font().underline());
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        }
        info.close();
    });
}

TEST_F(InfoTest, EveryLinkReadsUnderADarkPalette)
{
    const DarkPalette dark;
    run([&](QDialog*) {
        const QList<LinkLabel*> links = info.findChildren<LinkLabel*>();
        ASSERT_EQ(links.size(), 8);
        for (LinkLabel* link : links)
            EXPECT_TRUE(readableText(link, QPalette::Window, QPalette::WindowText));
        info.close();
    });
}

TEST_F(InfoTest, TheMailLinkOpensANewMailWithTheVersionAsSubject)
{
    OpenedUrls opened;
    run([&](QDialog*) {
        EXPECT_EQ(control<MailToLink>("mailtolink_1")->text(), ProgramInfo::kContactMail);
        click(control("mailtolink_1"));
        info.close();
    });
    ASSERT_EQ(opened.urls.size(), 1);
    // In the fully encoded form, the space in the subject becomes %20.
    EXPECT_EQ(opened.urls[0].toString(QUrl::FullyEncoded),
              "mailto:" + ProgramInfo::kContactMail + "?subject=Notizenhorst%202.68");
}

TEST_F(InfoTest, EachWebLinkOpensItsOwnAddress)
{
    for (const ProgramInfo::WebLinkRow& row : ProgramInfo::kWebLinks) {
        SCOPED_TRACE(row.member);
        // A fresh OpenedUrls for each row means only that row's click is counted.
        OpenedUrls opened;
        run([&](QDialog*) {
            auto* link = control<WebLink>(row.member);
            ASSERT_NE(link, nullptr);
            EXPECT_EQ(link->text(), row.caption);
            click(link);
            info.close();
        });
        ASSERT_EQ(opened.urls.size(), 1);
        EXPECT_EQ(opened.urls[0], QUrl(row.address));
        EXPECT_TRUE(row.address.contains("notizenhorst")) << "the project's own addresses only";
    }
}

}  // namespace
