// Where the keyboard starts in a dialog on a real desktop, so its first keys act: the data-file
// chooser's list, the CSV wizard's boxes after its message boxes, and Return in its first step.
#include "realdisplay/RealInput.h"

#include "controls/WListViewEx.h"
#include "data/CsvHeaderLine.h"
#include "data/WDaten.h"
#include "exchange/FormCSVImport.h"
#include "mainwindow/FormNotizChange.h"
#include "settings/WSettings.h"
#include "support/CardIndexFixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace realinput;

const char* focusName()
{
    static std::string name;
    const QWidget* focus = QApplication::focusWidget();
    name = focus ? focus->objectName().toStdString() : std::string("none");
    return name.c_str();
}

// Answers the message box that comes next with the keyboard's Return.
void returnOnTheNextBox(QObject* context, bool* answered)
{
    whenDialog<QMessageBox>(
        [answered](QMessageBox* box) {
            const QPointer<QMessageBox> open(box);
            ASSERT_TRUE(key(QStringLiteral("Return")));
            *answered = waitFor([open] { return !open || !open->isVisible(); });
        },
        context);
}

class DialogFirstFocus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        owner.setGeometry(100, 100, 700, 500);
        ASSERT_TRUE(showActive(&owner));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The wizard over a small CSV file with the text column and two of the optional ones.
    void prepareCsvWizard(FormCSVImport& wizard, WDaten& data)
    {
        QFile csv(path("daten.csv"));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("Anmerkung/Text;\xDC"
                  "berschrift;Stichwort\r\nText eins;Titel eins;k1\r\n");
        csv.close();
        QString header;
        ASSERT_TRUE(CsvHeaderLine::read(path("daten.csv"), &header));
        wizard.SetData(&data, path("daten.csv"), WString(), nullptr, false, header);
    }

    // In the open wizard: the keyboard in the separator box, `goOn` there (Return to the report that
    // follows), then the keyboard on the first field, which Space unticks.
    void chooseTheFields(FormCSVImport* open, const QString& goOn)
    {
        const auto* separator = open->findChild<QLineEdit*>(QStringLiteral("textb_1"));
        EXPECT_TRUE(waitFor([separator] { return separator->hasFocus(); })) << "the focus is on " << focusName();
        bool reportAnswered = false;
        returnOnTheNextBox(&owner, &reportAnswered);
        ASSERT_TRUE(key(goOn));  // back when the report has been answered
        ASSERT_TRUE(waitFor([&] { return reportAnswered; })) << goOn.toStdString() << " did not go on";
        EXPECT_FALSE(separator->isEnabled());
        auto* firstField = open->findChild<QCheckBox*>(QStringLiteral("checkbox_1"));
        EXPECT_TRUE(waitFor([firstField] { return firstField->hasFocus() && firstField->window()->isActiveWindow(); }))
            << "the focus is on " << focusName();
        ASSERT_TRUE(key(QStringLiteral("space")));
        EXPECT_TRUE(waitFor([firstField] { return !firstField->isChecked(); }));
    }

    QTemporaryDir dir;
    QMainWindow owner;  // as the main window, the window the keyboard goes back to
};

// The data-file chooser opens with the keyboard in the list on its first row. "Notizenhorst wechseln"
// has that row chosen: Return opens it, Down and Return the second. "Notizenhorst kombinieren" leaves
// every choice to the user: the first row has the keyboard, unchosen.
TEST_F(DialogFirstFocus, TheDataFileChooserStartsOnTheFirstRowOfItsList)
{
    ASSERT_TRUE(QDir().mkpath(path("daten")));
    ASSERT_TRUE(QDir().mkpath(path("leer")));
    for (const char* name : {"a.nhn", "b.nhn", "c.nhn"})
        ASSERT_TRUE(fixtures::writeDataFile(path(QStringLiteral("daten/") + QLatin1String(name)), 1));
    const struct {
        int mode;
        const char* keys;
        QStringList chosen;
    } rows[] = {
        {FormNotizChange::kSwitch, "Return", {"a.nhn"}},
        {FormNotizChange::kSwitch, "Down Return", {"b.nhn"}},
        {FormNotizChange::kCombine, "space shift+Down Return", {"a.nhn", "b.nhn"}},
    };
    for (const auto& row : rows) {
        WSettings settings;
        settings.SetFilePath(path("notizenhorst.ini"));
        FormNotizChange chooser;
        chooser.SetProgramFolder(path("leer"));
        chooser.SetData(row.mode, &settings, path("daten/"));
        whenDialog<FormNotizChange>(
            [&row](FormNotizChange* open) {
                const auto* list = open->findChild<WListViewEx*>(QStringLiteral("lv_1"));
                EXPECT_TRUE(waitFor([list] { return list->hasFocus(); }))
                    << row.keys << ": the focus is on " << focusName();
                EXPECT_EQ(list->currentIndex().row(), 0) << row.keys;
                EXPECT_EQ(list->GetSelectedItems(), row.mode == FormNotizChange::kSwitch ? QList<int>{0} : QList<int>{})
                    << row.keys;
                for (const QString& name : QString::fromLatin1(row.keys).split(u' '))
                    ASSERT_TRUE(key(name));
                EXPECT_TRUE(waitFor([open] { return !open->isVisible(); })) << row.keys;
            },
            &owner);
        EXPECT_EQ(chooser.Create(&owner), 1) << row.keys;
        QStringList expected;
        for (const QString& name : row.chosen)
            expected << path(QStringLiteral("daten/") + name);
        EXPECT_EQ(row.mode == FormNotizChange::kSwitch ? QStringList{chooser.chosenPath} : chooser.chosenPaths,
                  expected)
            << row.keys;
    }
}

// The CSV wizard opens after its note on the separator with the keyboard in the separator box; after
// "Weiter" and the report, on the first field to choose.
TEST_F(DialogFirstFocus, TheCsvWizardHasTheKeyboardAfterEachOfItsMessageBoxes)
{
    WDaten data;
    FormCSVImport wizard;
    ASSERT_NO_FATAL_FAILURE(prepareCsvWizard(wizard, data));

    bool separatorNoteAnswered = false;
    returnOnTheNextBox(&owner, &separatorNoteAnswered);
    whenDialog<FormCSVImport>([&](FormCSVImport* open) { chooseTheFields(open, QStringLiteral("alt+w")); },  // "Weiter"
                              &owner);
    EXPECT_EQ(wizard.Create(&owner), 0);  // closed without an import
    EXPECT_TRUE(separatorNoteAnswered);
}

// Return goes on in each step: in the separator box as "Weiter" (the report follows, then the fields to
// choose), among the fields as "Daten einlesen".
TEST_F(DialogFirstFocus, ReturnGoesOnThroughTheCsvWizardsSteps)
{
    WDaten data;
    FormCSVImport wizard;
    ASSERT_NO_FATAL_FAILURE(prepareCsvWizard(wizard, data));

    bool separatorNoteAnswered = false;
    returnOnTheNextBox(&owner, &separatorNoteAnswered);
    whenDialog<FormCSVImport>(
        [&](FormCSVImport* open) {
            ASSERT_NO_FATAL_FAILURE(chooseTheFields(open, QStringLiteral("Return")));  // the title stays out
            const QPointer<FormCSVImport> wizardOpen(open);
            ASSERT_TRUE(key(QStringLiteral("Return")));
            EXPECT_TRUE(waitFor([wizardOpen] { return !wizardOpen || !wizardOpen->isVisible(); }))
                << "Return did not read the data";
        },
        &owner);
    EXPECT_EQ(wizard.Create(&owner), 1);
    EXPECT_TRUE(separatorNoteAnswered);
    ASSERT_EQ(data.GetEntryCount(), 1u);
    EXPECT_EQ(data.GetEntry(0)[SDaten::Text], "Text eins");
    EXPECT_EQ(data.GetEntry(0)[SDaten::Title], "") << "the field left out";
    EXPECT_EQ(data.GetEntry(0)[SDaten::Keywords], "k1");
}

}  // namespace
