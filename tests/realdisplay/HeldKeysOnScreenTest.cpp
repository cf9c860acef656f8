// A key held in a popup's window: the list of a box's completer takes the keys for the box under it,
// so a held Backspace goes on deleting while the list is up, and a held key typed into the list goes
// on in the box once the list closes under it; a list chosen from by a held Return hands nothing on to
// the dialog, whose default button stays unpressed.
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

// How often `watched` was shown: a window up for a moment between two looks is counted all the same.
class ShowCount : public QObject
{
public:
    explicit ShowCount(QObject* watched) { watched->installEventFilter(this); }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++count_;
        return false;
    }

private:
    int count_ = 0;
};

TEST(HeldKeysOnScreen, AHeldKeyGoesOnInTheListOfABoxsCompleter)
{
    QWidget window;
    // Backspace brings the list up once the text begins like a name of it.
    auto* box = new QLineEdit(QStringLiteral("aa") + QString(12, u'x'));
    auto* completer =
        new QCompleter(QStringList{QStringLiteral("aa1"), QStringLiteral("aa2"), QStringLiteral("ab")}, box);
    box->setCompleter(completer);
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 60);
    ASSERT_TRUE(showActive(&window));
    ASSERT_TRUE(clickOn(box));
    ASSERT_TRUE(key(QStringLiteral("End")));
    // The list is up for about two repeats of the key: on a busy machine both can come between two looks.
    ShowCount listShown(completer->popup());
    ASSERT_TRUE(keyDown(QStringLiteral("BackSpace")));
    EXPECT_TRUE(waitFor([box] { return box->text().isEmpty(); }))
        << "the key stopped at \"" << box->text().toStdString() << '"';
    ASSERT_TRUE(keyUp(QStringLiteral("BackSpace")));
    EXPECT_GT(listShown.count(), 0) << "the completer's list never came up";
}

// The list is up when the key goes down, and the key closes it: the letter fits no name of the list,
// or Backspace takes a letter from the end that the list's names end with.
TEST(HeldKeysOnScreen, AKeyHeldAsTheCompletionListClosesGoesOnInTheBox)
{
    const struct {
        const char* name;
        QStringList names;
        Qt::MatchFlag matching;
        QString text;   // set by the program
        QString typed;  // brings the list up
        QString held;
        std::function<bool(const QString&)> wentOn;
    } rows[] = {
        {"a letter",
         {QStringLiteral("ab1"), QStringLiteral("ab2")},
         Qt::MatchStartsWith,
         QString(),
         QStringLiteral("a"),
         QStringLiteral("x"),
         [](const QString& text) { return text.startsWith(u"axxxx"); }},
        {"Backspace",
         {QStringLiteral("Notizen")},
         Qt::MatchEndsWith,
         QStringLiteral("Noti"),
         QStringLiteral("zen"),
         QStringLiteral("BackSpace"),
         [](const QString& text) { return text.isEmpty(); }},
    };
    for (const auto& row : rows) {
        QWidget window;
        auto* box = new QLineEdit(row.text);
        auto* completer = new QCompleter(row.names, box);
        completer->setFilterMode(row.matching);
        box->setCompleter(completer);
        (new QVBoxLayout(&window))->addWidget(box);
        window.resize(400, 60);
        ASSERT_TRUE(showActive(&window)) << row.name;
        ASSERT_TRUE(clickOn(box)) << row.name;
        ASSERT_TRUE(key(QStringLiteral("End"))) << row.name;
        ASSERT_TRUE(realinput::type(row.typed)) << row.name;
        ASSERT_TRUE(waitExposed(completer->popup())) << row.name << ": the list did not come up";
        ASSERT_TRUE(keyDown(row.held)) << row.name;
        EXPECT_TRUE(waitFor([&row, box] { return row.wentOn(box->text()); }))
            << row.name << ": the key stopped at \"" << box->text().toStdString() << '"';
        ASSERT_TRUE(keyUp(row.held)) << row.name;
        EXPECT_FALSE(completer->popup()->isVisible()) << row.name;
    }
}

TEST(HeldKeysOnScreen, AHeldReturnChoosingFromAListLeavesTheDialogOpen)
{
    const struct {
        const char* name;
        std::function<QWidget*()> make;
        // Opens the list with the second name chosen.
        std::function<bool(QWidget*)> openList;
        std::function<QString(QWidget*)> chosen;
    } rows[] = {
        {"a combo box's list",
         [] {
             auto* choice = new QComboBox;
             choice->addItems({QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")});
             return choice;
         },
         [](QWidget* control) {
             auto* choice = static_cast<QComboBox*>(control);
             return clickOn(choice) && waitFor([choice] { return choice->view()->isVisible(); })
                    && key(QStringLiteral("Down"));
         },
         [](QWidget* control) { return static_cast<QComboBox*>(control)->currentText(); }},
        {"a box's completion list",
         [] {
             auto* box = new QLineEdit;
             box->setCompleter(new QCompleter({QStringLiteral("zehn"), QStringLiteral("zwei")}, box));
             return box;
         },
         [](QWidget* control) {
             auto* box = static_cast<QLineEdit*>(control);
             return clickOn(box) && realinput::type(QStringLiteral("z")) && waitExposed(box->completer()->popup())
                    && key(QStringLiteral("Down")) && key(QStringLiteral("Down"));
         },
         [](QWidget* control) { return static_cast<QLineEdit*>(control)->text(); }},
    };
    for (const auto& row : rows) {
        QDialog dialog;
        QWidget* control = row.make();
        auto* ok = new QPushButton(QStringLiteral("OK"));
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(control);
        layout->addWidget(ok);
        ASSERT_TRUE(showActive(&dialog)) << row.name;
        ASSERT_TRUE(row.openList(control)) << row.name;
        KeyWatch watch(QStringLiteral("Return"));
        ASSERT_TRUE(keyDown(QStringLiteral("Return"))) << row.name;
        EXPECT_TRUE(waitFor([&watch] { return watch.repeats() >= 5; })) << row.name << ": the key did not repeat";
        ASSERT_TRUE(keyUp(QStringLiteral("Return"))) << row.name;
        ASSERT_TRUE(waitFor([&watch] { return watch.released(); })) << row.name;
        EXPECT_EQ(row.chosen(control), u"zwei") << row.name;
        EXPECT_TRUE(dialog.isVisible()) << row.name << ": the key pressed the dialog's default button as well";
    }
}

}  // namespace
