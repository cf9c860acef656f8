/*
 * Checks MessageBox's calls in three modes. Under a MessageBoxHook, questions are answered from
 * the hook's queue or else with the call's default, and every box is recorded. Under a
 * MessageBox::Reporting scope, boxes go to the error output. Once, a real dialog comes up and is
 * answered through whenModal. Hooks and Reporting scopes both nest: the inner one rules while it
 * lives, and the outer one comes back when it ends.
 */
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/MessageBoxHook.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageBoxHook, AnswersFromTheQueueThenByDefaultAndRecordsEveryBox)
{
    MessageBoxHook boxes;
    // Only questions take from the queue: No answers the first yesNo, the information box passes
    // it by, and Cancel reaches the yesNoCancel.
    boxes.queue(MessageBox::Answer::No);
    boxes.queue(MessageBox::Answer::Cancel);

    EXPECT_EQ(
        MessageBox::yesNo(nullptr, QStringLiteral("Frage"), QStringLiteral("Speichern?"), MessageBox::Answer::Yes),
        MessageBox::Answer::No);
    MessageBox::information(nullptr, QStringLiteral("Fertig"), QStringLiteral("100%d %s <b>x</b>"));
    EXPECT_EQ(MessageBox::yesNoCancel(nullptr, QStringLiteral("Beenden"), QStringLiteral("Wirklich?"),
                                      MessageBox::Answer::Yes),
              MessageBox::Answer::Cancel);
    // The queue is empty here, so each question returns its own default: No in this call, Yes in
    // the next.
    EXPECT_EQ(MessageBox::yesNo(nullptr, QStringLiteral("Löschen"), QStringLiteral("Sicher?"), MessageBox::Answer::No),
              MessageBox::Answer::No);
    EXPECT_EQ(MessageBox::yesNoCancel(nullptr, QStringLiteral("A"), QStringLiteral("B"), MessageBox::Answer::Yes),
              MessageBox::Answer::Yes);

    // Five calls give five records: the information box is recorded although it takes no answer,
    // and its text is kept as given.
    ASSERT_EQ(boxes.asked().size(), 5);
    EXPECT_EQ(boxes.asked()[0].kind, MessageBox::Kind::YesNo);
    EXPECT_EQ(boxes.asked()[1].kind, MessageBox::Kind::Information);
    EXPECT_EQ(boxes.asked()[1].text, QStringLiteral("100%d %s <b>x</b>"));
    EXPECT_EQ(boxes.asked()[2].title, QStringLiteral("Beenden"));
    EXPECT_EQ(boxes.lastTitle(), QStringLiteral("A"));
}

TEST(MessageBoxHook, EndsWithItsObjectAndGivesBackAnOuterHook)
{
    {
        MessageBoxHook outer;
        {
            MessageBoxHook inner;
            MessageBox::warning(nullptr, QStringLiteral("innen"), QString());
            EXPECT_EQ(inner.asked().size(), 1);
        }
        MessageBox::warning(nullptr, QStringLiteral("außen"), QString());
        // While the inner hook lived it took the box, so the outer one records only the box after
        // it: one entry.
        ASSERT_EQ(outer.asked().size(), 1);
        EXPECT_EQ(outer.lastTitle(), QStringLiteral("außen"));
    }
    // With both hooks gone, the calls no longer report a hook.
    EXPECT_FALSE(MessageBox::hasHook());
}

// Where nobody answers, every box goes to the error output instead, a hook's too: its title and its
// lines, a question with the default answer it takes. The state ends with its object, an outer one
// coming back.
TEST(MessageBoxReporting, ToTheErrorOutputShowsNothingAndQuestionsTakeTheirDefault)
{
    MessageBoxHook boxes;
    std::string errorOutput;
    {
        // The hook stays installed, yet boxes under ToErrorOutput never reach it: it records only
        // the two shown boxes.
        const MessageBox::Reporting outer(MessageBox::Report::ToErrorOutput);
        {
            const MessageBox::Reporting inner(MessageBox::Report::InBox);
            MessageBox::information(nullptr, QStringLiteral("Gezeigt"), QString());
        }
        testing::internal::CaptureStderr();
        // Each \r\n of the text becomes its own output line, after the prefix and the title.
        MessageBox::error(nullptr, QStringLiteral("Fehler beim Speichern!"), QStringLiteral("Zeile 1\r\nZeile 2"));
        const MessageBox::Answer answer = MessageBox::yesNoCancel(nullptr, QStringLiteral("Beenden"),
                                                                  QStringLiteral("Wirklich?"), MessageBox::Answer::No);
        // The question takes its default No without asking, and the output names that answer in
        // German.
        errorOutput = testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, MessageBox::Answer::No);
    }
    MessageBox::warning(nullptr, QStringLiteral("Wieder gezeigt"), QString());
    EXPECT_EQ(errorOutput, "notizenhorst: Fehler beim Speichern!\nZeile 1\nZeile 2\n"
                           "notizenhorst: Beenden\nWirklich?\nOhne Nachfrage beantwortet: \"Nein\"\n");
    ASSERT_EQ(boxes.asked().size(), 2);
    EXPECT_EQ(boxes.asked()[0].title, QStringLiteral("Gezeigt"));
    EXPECT_EQ(boxes.asked()[1].title, QStringLiteral("Wieder gezeigt"));
}

// The one test that lets a real box come up: its buttons are German and user text stays plain.
TEST(MessageBox, ShowsGermanButtonsAndPlainText)
{
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    QString shownText;
    // The handler is registered before the call that opens the box; it reads the modal box, notes
    // its buttons and clicks Abbrechen to close it.
    whenModal([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shownText = box->text();
        for (QAbstractButton* button : box->buttons()) {
            buttons << button->text();
            if (button->text() == QStringLiteral("Abbrechen"))
                button->click();
        }
    });
    const MessageBox::Answer answer = MessageBox::yesNoCancel(
        nullptr, QStringLiteral("Titel"), QStringLiteral("<i>C:\\Daten</i> %1"), MessageBox::Answer::Yes);
    EXPECT_EQ(answer, MessageBox::Answer::Cancel);
    // Sorted, so the check does not depend on the order the box lays out its buttons.
    buttons.sort();
    // "Ja" and "Nein" carry their letters as in Qt's own German boxes; Escape is "Abbrechen".
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen")}));
    // Plain text format shows the markup, the backslash and the %1 as written.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shownText, QStringLiteral("<i>C:\\Daten</i> %1"));
}

}  // namespace
