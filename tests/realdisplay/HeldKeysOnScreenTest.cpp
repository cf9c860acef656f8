// A key held in a popup's window: the list of a box's completer takes the keys for the box under it,
// so a held Backspace goes on deleting while the list is up; a combo box's list chosen by a held
// Return hands nothing on to the dialog, whose default button stays unpressed.
#include "realdisplay/KeyWatch.h"
#include "realdisplay/RealInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using namespace realinput;

TEST(HeldKeysOnScreen, AHeldKeyGoesOnInTheListOfABoxsCompleter)
{
    QWidget window;
    // Backspace brings the list up once the text begins like a name of it.
    auto* box = new QLineEdit(QStringLiteral("aa") + QString(12, u'x'));
    auto* completer = new QCompleter(QStringList{QStringLiteral("aa1"), QStringLiteral("aa2"), QStringLiteral("ab")}, box);
    box->setCompleter(completer);
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 60);
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(clickOn(box));
    ASSERT_TRUE(key(QStringLiteral("End")));
    bool listShown = false;
    ASSERT_TRUE(keyDown(QStringLiteral("BackSpace")));
    EXPECT_TRUE(waitFor([box, completer, &listShown] {
        listShown |= completer->popup()->isVisible();
        return box->text().isEmpty();
    })) << "the key stopped at \"" << box->text().toStdString() << '"';
    ASSERT_TRUE(keyUp(QStringLiteral("BackSpace")));
    EXPECT_TRUE(listShown) << "the completer's list never came up";
}

TEST(HeldKeysOnScreen, AHeldReturnChoosingFromAComboBoxsListLeavesTheDialogOpen)
{
    QDialog dialog;
    auto* choice = new QComboBox;
    choice->addItems({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(choice);
    layout->addWidget(ok);
    ASSERT_TRUE(showActive(&dialog));
    ASSERT_TRUE(clickOn(choice));
    ASSERT_TRUE(waitFor([choice] { return choice->view()->isVisible(); }));
    ASSERT_TRUE(key(QStringLiteral("Down")));
    KeyWatch watch(QStringLiteral("Return"));
    ASSERT_TRUE(keyDown(QStringLiteral("Return")));
    EXPECT_TRUE(waitFor([&watch] { return watch.repeats() >= 5; })) << "the key did not repeat";
    ASSERT_TRUE(keyUp(QStringLiteral("Return")));
    ASSERT_TRUE(waitFor([&watch] { return watch.released(); }));
    EXPECT_EQ(choice->currentText(), u"zwei");
    EXPECT_TRUE(dialog.isVisible()) << "the key pressed the dialog's default button as well";
}

}  // namespace
