/*
 * Checks the link labels by driving them with simulated mouse input, then reading back the colour
 * each one shows and the URLs recorded by a local OpenedUrls object. The MailToLink cases pin down
 * how address, subject and body become one encoded mailto URL, and the WebLink cases pin down
 * which addresses are opened at all. Most tests first give the label text and a size, so that
 * clicks at (5, 5) land inside it. They also set three distinct colours, so the normal, pressed
 * and visited states can each be told apart.
 */
#include "controls/MailToLink.h"
#include "controls/WebLink.h"

#include "support/DarkPalette.h"
#include "support/OpenedUrls.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Three different colours, so that any shown colour identifies exactly one state.
const QColor kNormal(0, 0, 128);
const QColor kActive(200, 0, 0);
const QColor kVisited(0, 100, 0);

// Gives the label an 80 by 20 area; a release at x = 500 is then outside it, while (5, 5) is
// inside.
void setUpColors(LinkLabel& label)
{
    label.setText("Link");
    label.resize(80, 20);
    label.SetLinkColor(kNormal);
    label.SetActiveColor(kActive);
    label.SetVisitedColor(kVisited);
}

// The label shows its current state colour as the palette's WindowText, so this one read covers
// normal, active and visited.
QColor shownColor(const LinkLabel& label)
{
    return label.palette().color(QPalette::WindowText);
}

}  // namespace

TEST(MailToLinkTest, TheAddressHasItsParametersInTheRightFormAndEncoded)
{
    struct Case {
        QString subject;
        QString body;
        QByteArray expected;
    };
    // Empty subject or body leaves its parameter out. A space becomes %20 and CR LF becomes
    // %0D%0A. Non-ASCII text is sent as UTF-8 bytes, so ü becomes %C3%BC.
    const Case cases[] = {
        {"", "", "mailto:info@example.org"},
        {"Notizenhorst 2.68", "", "mailto:info@example.org?subject=Notizenhorst%202.68"},
        {"", "Hallo", "mailto:info@example.org?body=Hallo"},
        {"Frage", "Zeile 1\r\nZeile 2", "mailto:info@example.org?subject=Frage&body=Zeile%201%0D%0AZeile%202"},
        // A value can never add parameters of its own or end the address early.
        {"a&cc=x@y.org", "?#=%", "mailto:info@example.org?subject=a%26cc%3Dx%40y.org&body=%3F%23%3D%25"},
        {"Grüße", "", "mailto:info@example.org?subject=Gr%C3%BC%C3%9Fe"},
    };
    MailToLink link;
    link.address = "info@example.org";
    for (const Case& c : cases) {
        link.subject = c.subject;
        link.body = c.body;
        EXPECT_EQ(link.BuildUrl().toEncoded(), c.expected);
    }
    // A '?' inside the address itself is also encoded as %3F, so it cannot start the query part.
    link.address = "a?b@example.org";
    link.subject.clear();
    link.body.clear();
    EXPECT_EQ(link.BuildUrl().toEncoded(), "mailto:a%3Fb@example.org");
}

TEST(MailToLinkTest, AClickOpensTheMessageAndShowsTheColours)
{
    const OpenedUrls opened;
    MailToLink link;
    setUpColors(link);
    link.address = "info@example.org";
    link.subject = "Notizenhorst 2.68";
    EXPECT_EQ(shownColor(link), kNormal);

    // Pressing only shows the active colour; nothing is opened until the button is released over
    // the label.
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shownColor(link), kActive);
    EXPECT_TRUE(opened.urls.isEmpty());
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(5, 5));

    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first().toEncoded(), "mailto:info@example.org?subject=Notizenhorst%202.68");
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(shownColor(link), kVisited);
    // After a visit, changing the normal link colour no longer changes what is shown.
    link.SetLinkColor(Qt::black);  // once used, the visited colour stays
    EXPECT_EQ(shownColor(link), kVisited);
}

TEST(MailToLinkTest, AReleaseAwayFromTheLabelOpensNothing)
{
    const OpenedUrls opened;
    MailToLink link;
    setUpColors(link);
    link.address = "info@example.org";
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 500 lies outside the 80-pixel-wide label, so this release does not count as a click.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(500, 5));
    EXPECT_TRUE(opened.urls.isEmpty());
    EXPECT_FALSE(link.IsVisited());
    EXPECT_EQ(shownColor(link), kNormal);
}

TEST(WebLinkTest, OnlyWebAddressesAreOpened)
{
    struct Case {
        QString address;
        bool opens;
    };
    // Per these cases, only http, https, ftp and news addresses open; file, javascript, plain
    // paths, addresses without a scheme and the empty text do not, and those labels keep the
    // normal colour.
    const Case cases[] = {
        {"https://www.example.org/notizenhorst/", true},
        {"http://example.org/forum?thema=1&seite=2", true},
        {"ftp://ftp.example.org/pub/", true},
        {"news:de.comp.notizen", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"www.example.org", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const OpenedUrls opened;
        WebLink link;
        setUpColors(link);
        link.address = c.address;
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(opened.urls.size(), c.opens ? 1 : 0) << c.address.toStdString();
        EXPECT_EQ(link.IsVisited(), c.opens);
        if (c.opens)
            EXPECT_EQ(opened.urls.first(), QUrl(c.address));
        else
            EXPECT_EQ(shownColor(link), kNormal);
    }
}

TEST(WebLinkTest, AFailedStartStillCountsAsVisited)
{
    // Even with OpenedUrls built from false, the click is still recorded once and the label
    // switches to the visited colour.
    const OpenedUrls opened(false);
    WebLink link;
    setUpColors(link);
    link.address = "https://example.org/";
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(shownColor(link), kVisited);
}

TEST(LinkLabelTest, UnderlineAndCursorChangeTheLabel)
{
    WebLink link;
    // Both setters report success with true and act on the label's own font and cursor.
    EXPECT_TRUE(link.SetUnderline(true));
    EXPECT_TRUE(link.font().underline());
    EXPECT_TRUE(link.SetUnderline(false));
    EXPECT_FALSE(link.font().underline());
    EXPECT_TRUE(link.SetLinkCursor(QCursor(Qt::PointingHandCursor)));
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
}

TEST(LinkLabelTest, WithoutColoursOfItsOwnALinkShowsThePalettesLinkColours)
{
    const OpenedUrls opened;
    QWidget window;
    auto* link = new WebLink(&window);
    link->setText("Link");
    link->resize(80, 20);
    link->address = "https://example.org/";
    const QColor background = link->palette().color(QPalette::Window);
    // A label with no colours of its own shows the palette's Link colour passed through
    // ReadableColours::AccentOn against the window background, and LinkVisited once it has been
    // clicked.
    EXPECT_EQ(shownColor(*link), ReadableColours::AccentOn(background, link->palette().color(QPalette::Link)));
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(shownColor(*link), ReadableColours::AccentOn(background, link->palette().color(QPalette::LinkVisited)));
}

// A dark desktop scheme, also one that turns dark while the link is shown: every state reads.
TEST(LinkLabelTest, EveryStateReadsUnderADarkPalette)
{
    const OpenedUrls opened;
    QWidget window;
    auto* link = new MailToLink(&window);
    setUpColors(*link);
    auto* plain = new WebLink(&window);
    plain->setText("Link");
    const DarkPalette dark;
    QCoreApplication::processEvents();  // the palette reaches the widgets through the event loop
    // Stops early if the dark palette has not reached the widget, since the readability checks
    // below would then prove nothing.
    ASSERT_EQ(link->palette().color(QPalette::Window), QColor(53, 53, 53));
    link->address = "info@example.org";
    // Covers a label with its own colours and one with none, both in the normal state.
    for (const LinkLabel* label : {static_cast<LinkLabel*>(link), static_cast<LinkLabel*>(plain)})
        EXPECT_TRUE(readableText(label, QPalette::Window, QPalette::WindowText));
    // The pressed state and, after release, the visited state must stay readable too.
    QTest::mousePress(link, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(readableText(link, QPalette::Window, QPalette::WindowText));
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(link->IsVisited());
    EXPECT_TRUE(readableText(link, QPalette::Window, QPalette::WindowText));
}
