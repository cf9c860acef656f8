/*
 * Runs the real print dialog on a PDF printer named after each row's file, in the folder
 * TargetFolder prepares, and checks how PrintDialogTarget's guard and the dialog share the choice.
 * Card indexes are refused by the guard's own box while the dialog stays open, an earlier print is
 * left to Qt's overwrite question, and a new file ends the dialog. The fixture makes the temporary
 * folder the working folder, so relative rows resolve there, and restores the earlier one
 * afterwards.
 */
#include "services/PrintDialogTarget.h"

#include "TargetFolder.h"

#include "support/ModalDriver.h"
#include "support/RowName.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QString kTitle = QStringLiteral("Drucken");

// A file chosen in the real print dialog (in TargetFolder), "Drucken" pressed.
struct PrintFileCase {
    const char* name;
    const char* file;
    bool refused;           // told by our box, the dialog left open
    bool qtAsks;            // the dialog's own overwrite question (answered "No")
    bool accepted;          // the dialog ended with the file
    bool relative = false;  // named without its folder, which is the working folder
};

// Lets gtest name a parameter row by its name in test names and failure output instead of dumping
// its bytes.
void PrintTo(const PrintFileCase& row, std::ostream* out)
{
    *out << row.name;
}

const PrintFileCase kPrintFileCases[] = {
    {"the open card index is refused before the dialog asks", "kartei.nhn", true, false, false},
    {"another card index is refused before the dialog asks", "andere.nhn", true, false, false},
    {"an earlier print is left to the dialog's question", "druck.pdf", false, true, false},
    {"a new file is taken", "neu.pdf", false, false, true},
    {"the open card index by a relative name is refused", "kartei.nhn", true, false, false, true},
    {"an earlier print by a relative name is left to the dialog", "druck.pdf", false, true, false, true},
};

class PrintDialogTargetFile : public TargetFolder<PrintFileCase>
{
protected:
    void SetUp() override
    {
        TargetFolder<PrintFileCase>::SetUp();
        // Relative rows are passed without a folder, so they only reach the prepared files while
        // this is the working folder.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
    }
    void TearDown() override { ASSERT_TRUE(QDir::setCurrent(workingFolder)); }

    // The name the dialog is given and shows.
    QString shownName(const PrintFileCase& row) const
    {
        const QString name = QString::fromUtf8(row.file);
        return row.relative ? name : file(name);
    }

    // Taken when the fixture is constructed, before SetUp changes the working folder.
    const QString workingFolder = QDir::currentPath();
};

TEST_P(PrintDialogTargetFile, IsRefusedBeforeTheDialogAsksToReplaceIt)
{
    const PrintFileCase& row = GetParam();
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(shownName(row));
    QPrintDialog dialog(&printer);
    PrintDialogTarget::Guard(dialog, {kTitle, kTitle, file("kartei.nhn"), CardIndexFiles::Writer::Other, false});
    // The dialog's own question is a box of Qt's, shown: it is answered "No" once it is up.
    QStringList qtAsked;
    QTimer qtQuestion;
    QObject::connect(&qtQuestion, &QTimer::timeout, [&qtAsked] {
        if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            qtAsked.append(question->text());
            question->button(QMessageBox::No)->click();
        }
    });
    // With interval 0 the slot runs on each turn of the event loop, so Qt's question is answered
    // with "No" as soon as it is the active modal widget.
    qtQuestion.start(0);
    bool leftOpen = false;
    QString named;
    const int result = driveModal([&dialog] { return dialog.exec(); },
                                  [&](QDialog*) {
                                      named = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
                                      dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
                                      // Read right after the click: a refusal or a "No" leaves the
                                      // dialog shown, and only an accepted file hides it.
                                      leftOpen = dialog.isVisible();
                                  });
    // Without the file in the name field, the remaining checks would test another choice.
    ASSERT_EQ(named, shownName(row)) << "the dialog did not offer the file";
    // Only the guard's refusal goes through the hook; Qt's own question is counted in qtAsked
    // instead.
    EXPECT_EQ(boxes.asked().size(), row.refused ? 1 : 0);
    if (row.refused) {
        EXPECT_EQ(boxes.lastTitle(), kTitle);
    }
    EXPECT_EQ(qtAsked.size(), row.qtAsks ? 1 : 0) << qtAsked.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(leftOpen, !row.accepted);
    // For "a new file is taken", neither box nor question appears, the dialog is hidden and exec
    // returns Accepted.
    EXPECT_EQ(result == QDialog::Accepted, row.accepted);
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintDialogTargetFile, ::testing::ValuesIn(kPrintFileCases), fixtures::RowName());

}  // namespace
