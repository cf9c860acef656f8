// One key press does one thing, for the main window too: a dialog it opened, closed by Return,
// Escape or the Alt letter of its button with real keys held until the keyboard repeats them, has
// done its part alone. The keyboard is back in the reference list (which follows a reference on
// Return and shows it in passing on any other key) or in the result window's list (which opens the
// entry on Return); the key's repeats and release follow no reference there, open no entry and
// change nothing shown.
#include "mainwindow/MainWindowFixture.h"
#include "realdisplay/ClosingKey.h"
#include "realdisplay/RealInput.h"

#include "controls/WListViewEx.h"
#include "search/FormGoto.h"
#include "search/FormShow.h"
#include "search/FormSuchen.h"
#include "support/RowName.h"

#include <QLineEdit>

#include <vector>

namespace {

using namespace realinput;
using closingkey::Closing;
using closingkey::isUp;

// What the user sees: the entry shown, the row chosen in its reference list and which window has the
// keyboard.
struct Outcome {
    unsigned current;
    QString title;
    int reference;
    QString activeWindow;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "entry " << outcome.current << " showing \"" << outcome.title.toStdString() << "\", reference row "
         << outcome.reference << ", keyboard in " << outcome.activeWindow.toStdString();
}

// A dialog of the main window: how the user opens it, its choice made once it is up, and the Alt
// letter of its confirming button.
struct DialogUse {
    const char* name;
    MainCommands::MainCommand command;
    std::function<bool(QWidget*)> ready;
    std::function<void(QWidget*)> choose;
    const char* altChord;
    // The window that has the keyboard once the dialog confirmed, with the list the key then reaches.
    const char* confirmedIn;
};

// The entry shown at the start, and the one the go-to dialog is given.
constexpr unsigned kFirstShown = 2;
constexpr unsigned kGoToEntry = 3;

const DialogUse kDialogs[] = {
    {"the go-to dialog", MainCommands::MainCommand::GoTo, isUp<FormGoto>,
     [](QWidget* dialog) {
         dialog->findChild<QLineEdit*>(QStringLiteral("textb_1"))->setText(QString::number(kGoToEntry));
     },
     "alt+o", "Notizenhorst"},
    // Every entry has "Text" in it: the result window opens with them all, the keyboard in its list
    // (no row chosen yet, so Return there opens nothing).
    {"the search dialog", MainCommands::MainCommand::Search, isUp<FormSuchen>,
     [](QWidget* dialog) { dialog->findChild<QLineEdit*>(QStringLiteral("textb_1"))->setText(QStringLiteral("Text")); },
     "alt+o", "FormShow"},
};

using Row = closingkey::Row<DialogUse>;

std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const DialogUse& dialog : kDialogs)
        for (const auto& [closing, name] : closingkey::kClosings)
            for (const bool held : {true, false})
                all.push_back({std::string(dialog.name) + " closed by " + name + (held ? " held" : " tapped"), &dialog,
                               closing, held});
    return all;
}

class MainWindowDialogKeys : public mainwindowtest::MainWindowTest, public ::testing::WithParamInterface<Row>
{
protected:
    void SetUp() override
    {
        // Each entry refers to the next one, so the reference list always has a row to follow.
        WDaten data;
        constexpr int count = 4;
        for (int n = 1; n <= count; ++n) {
            SDaten entry = fixtures::sampleEntry(n);
            entry[SDaten::References] = WString(QString::number(n % count + 1));
            data.AppendEntry(entry);
        }
        ASSERT_TRUE(data.SaveDataFile(file(QStringLiteral("kartei.nhn"))));
        // Not the first entry, which the search finds first and the result window would open.
        start({file(QStringLiteral("kartei.nhn")), QString::number(kFirstShown)});
        ASSERT_EQ(current(), kFirstShown);
        window->setGeometry(100, 100, 900, 700);
        ASSERT_TRUE(showActive(window.get()));
    }

    WListViewEx* references() const { return window->findChild<WListViewEx*>(QStringLiteral("lv_verweise")); }

    Outcome outcome() const
    {
        const QWidget* active = QApplication::activeWindow();
        return {current(), title(), references()->GetSelectedItem(),
                active ? QString::fromLatin1(active->metaObject()->className()) : QString()};
    }

    // The keyboard in the reference list, its first row chosen.
    void focusReferences()
    {
        WListViewEx* list = references();
        ASSERT_TRUE(key(QStringLiteral("alt+v")));
        ASSERT_TRUE(waitFor([list] { return list->hasFocus(); }));
        list->setCurrentIndex(list->model()->index(0, 0));
        ASSERT_EQ(list->GetSelectedItem(), 0);
    }
};

TEST_P(MainWindowDialogKeys, TheClosingKeyDoesNothingElse)
{
    const Row& row = GetParam();
    const DialogUse& use = *row.dialog;
    const QString chord = closingkey::chordOf(row.closing, use.altChord);
    ASSERT_NO_FATAL_FAILURE(focusReferences());
    Outcome expected = outcome();
    KeyWatch watch(chord);
    bool pressed = false;
    QObject scope;
    closingkey::pressWhenUp(use.ready, use.choose, chord, pressed, &scope);
    trigger(use.command);
    if (row.closing != Closing::Escape) {
        expected.activeWindow = QString::fromLatin1(use.confirmedIn);
        if (use.command == MainCommands::MainCommand::GoTo) {
            // The new entry's references, none chosen.
            expected.current = kGoToEntry;
            expected.title = fixtures::sampleEntry(int(kGoToEntry))[SDaten::Title];
            expected.reference = -1;
        }
    }
    ASSERT_TRUE(waitFor([&] { return pressed && outcome().activeWindow == expected.activeWindow; }))
        << "the dialog did not close, or " << expected.activeWindow.toStdString() << " did not get the keyboard";
    ASSERT_TRUE(closingkey::letGo(chord, watch, row.held));
    // Whatever the release set off has happened by the next turns of the event loop.
    QTest::qWait(0);
    EXPECT_EQ(outcome(), expected);
    if (FormShow& results = window->Children().ResultWindow(); results.isOpen)
        results.close();
}

INSTANTIATE_TEST_SUITE_P(MainWindow, MainWindowDialogKeys, ::testing::ValuesIn(rows()), fixtures::RowName());

}  // namespace
