// The label "Verknüpfung(en)" of the main window and of its result window looks like a link exactly
// while the shown entry has attachments: underlined, the hand cursor, enabled and in the link colour.
// Otherwise, also with no entry at all, it is a plain disabled label in the palette's disabled text.
#include "mainwindow/MainWindowFixture.h"

#include "controls/WListViewEx.h"
#include "platform/widgets/ReadableColours.h"
#include "search/FormShow.h"
#include "search/SearchParameters.h"
#include "support/RowName.h"

#include <QPalette>
#include <QTest>

#include <ostream>

namespace mainwindowtest {
namespace {

struct Look {
    bool underlined;
    Qt::CursorShape cursor;
    bool enabled;
    QColor shown;  // the text colour the label is drawn in

    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& look, std::ostream* out)
{
    *out << (look.underlined ? "underlined" : "plain") << ", cursor " << look.cursor << ", "
         << (look.enabled ? "enabled" : "disabled") << ", " << look.shown.name().toStdString();
}

Look lookOf(const QLabel* label)
{
    const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
    return {label->font().underline(), label->cursor().shape(), label->isEnabled(),
            label->palette().color(group, label->foregroundRole())};
}

// The look of a link, in `linkColour`, on the window the label stands in.
Look linkLook(const QLabel* label, const QColor& linkColour)
{
    return {true, Qt::PointingHandCursor, true,
            ReadableColours::AccentOn(label->parentWidget()->palette().color(QPalette::Active, QPalette::Window),
                                      linkColour)};
}

// The look of a plain disabled label of that window.
Look plainLook(const QLabel* label)
{
    return {false, Qt::ArrowCursor, false,
            label->parentWidget()->palette().color(QPalette::Disabled, label->foregroundRole())};
}

enum class Shown {
    NoDataFile,
    EntryWithAttachments,
    EntryWithoutAttachments,
    TemporaryViewWithoutAttachments,
    NewCardIndexAfterAttachments,
    LastEntryDeleted,
    ResultWithAttachments,
    ResultWithoutAttachments,
    ResultUnselected,
    ResultsFindingNothing,
};

enum class Window {
    Main,
    Results
};

struct LabelCase {
    const char* name;
    Shown shown;
    Window window;
    bool link;
};

void PrintTo(const LabelCase& row, std::ostream* out)
{
    *out << row.name;
}

const LabelCase kLabelCases[] = {
    {"no data file", Shown::NoDataFile, Window::Main, false},
    {"an entry with attachments", Shown::EntryWithAttachments, Window::Main, true},
    {"an entry without attachments", Shown::EntryWithoutAttachments, Window::Main, false},
    {"an entry without attachments shown for a moment", Shown::TemporaryViewWithoutAttachments, Window::Main, false},
    {"a new card index after an entry with attachments", Shown::NewCardIndexAfterAttachments, Window::Main, false},
    {"the last entry deleted", Shown::LastEntryDeleted, Window::Main, false},
    {"a result with attachments", Shown::ResultWithAttachments, Window::Results, true},
    {"a result without attachments", Shown::ResultWithoutAttachments, Window::Results, false},
    {"a result with attachments unselected", Shown::ResultUnselected, Window::Results, false},
    {"a search finding nothing after a result with attachments", Shown::ResultsFindingNothing, Window::Results, false},
};

class AttachmentLabelLook : public MainWindowTest, public ::testing::WithParamInterface<LabelCase>
{
protected:
    // A data file of `count` sample entries, the first with attachments, the first shown.
    void startWithAttachments(int count)
    {
        WDaten data;
        for (int n = 1; n <= count; ++n)
            data.AppendEntry(sampleEntry(n));
        SDaten first = data.GetEntry(0);
        first[SDaten::Attachments] = WString(u"a.txt;http://example.org/");
        data.SetEntry(first, 0);
        ASSERT_TRUE(data.SaveDataFile(file("a.nhn")));
        start({file("a.nhn"), QStringLiteral("1")});
    }
    // The result window listing the entry whose text is `text`.
    void showResultFor(const QString& text, qsizetype found = 1)
    {
        SearchParameters search;
        search.searchTerm1 = WString(text);
        search.searchField1 = 1;
        search.andLinked1 = true;
        window->ShowSearch(search);
        ASSERT_TRUE(window->Children().ResultWindow().isVisible());
        ASSERT_EQ(window->Children().ResultWindow().ListedEntries().size(), found);
    }
    void show(Shown shown)
    {
        switch (shown) {
        case Shown::NoDataFile: start(); break;
        case Shown::EntryWithAttachments: startWithAttachments(2); break;
        case Shown::EntryWithoutAttachments:
            startWithAttachments(2);
            trigger(MainCommand::NextEntry);
            break;
        case Shown::TemporaryViewWithoutAttachments:
            startWithAttachments(2);
            window->ShowEntryTemporarily(2);
            break;
        case Shown::NewCardIndexAfterAttachments:
            startWithAttachments(2);
            trigger(MainCommand::NewCardIndex);
            ASSERT_EQ(window->CardIndex().GetEntryCount(), 0u);
            break;
        case Shown::LastEntryDeleted:
            startWithAttachments(1);
            boxes.queue(MessageBox::Answer::Yes);
            trigger(MainCommand::DeleteEntry);
            ASSERT_EQ(window->CardIndex().GetEntryCount(), 0u);
            break;
        case Shown::ResultWithAttachments:
            startWithAttachments(2);
            showResultFor(QStringLiteral("Text 1"));
            break;
        case Shown::ResultWithoutAttachments:
            startWithAttachments(2);
            showResultFor(QStringLiteral("Text 2"));
            break;
        case Shown::ResultUnselected: {
            startWithAttachments(2);
            showResultFor(QStringLiteral("Text 1"));
            // Strg and a click on the selected row take its selection away.
            auto* list = window->Children().ResultWindow().findChild<WListViewEx*>(QStringLiteral("lv_eintrag"));
            const QRect row = list->visualRect(list->model()->index(0, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
            ASSERT_EQ(list->GetSelectedItem(), -1);
            break;
        }
        case Shown::ResultsFindingNothing:
            startWithAttachments(2);
            showResultFor(QStringLiteral("Text 1"));
            showResultFor(QStringLiteral("nirgends"), 0);
            break;
        }
    }
};

TEST_P(AttachmentLabelLook, LooksLikeALinkOnlyForAttachments)
{
    const LabelCase& row = GetParam();
    show(row.shown);
    if (HasFatalFailure())
        return;
    QWidget* owner =
        row.window == Window::Main ? static_cast<QWidget*>(window.get()) : &window->Children().ResultWindow();
    auto* label = owner->findChild<QLabel*>(QStringLiteral("label_link"));
    // The main window gives its label the link colour; the result window's keeps the text colour.
    const QPalette::ColorRole linkRole = row.window == Window::Main ? QPalette::Link : QPalette::WindowText;
    const Look expected =
        row.link ? linkLook(label, label->parentWidget()->palette().color(linkRole)) : plainLook(label);
    EXPECT_EQ(lookOf(label), expected);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, AttachmentLabelLook, ::testing::ValuesIn(kLabelCases), fixtures::RowName());

}  // namespace
}  // namespace mainwindowtest
