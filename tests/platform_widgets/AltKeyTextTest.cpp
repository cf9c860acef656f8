// Alt combinations in the program's text boxes, under the rule the test main installs as the program
// does (ApplicationRules): one that nothing takes writes nothing, and the keys that write still do.
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One kind of text box, in a window of its own with the keyboard: where its keys go, and what it shows.
struct BoxKind {
    const char* name;
    std::function<QWidget*()> make;
    std::function<QWidget*(QWidget*)> keysTo;  // the box, or the completion list that has its keys
    std::function<QString(QWidget*)> text;
};

QString lineText(QWidget* box)
{
    return static_cast<QLineEdit*>(box)->text();
}

const BoxKind kBoxes[] = {
    {"a one-line box", [] { return new QLineEdit; }, [](QWidget* box) { return box; }, lineText},
    {"a box of several lines", [] { return new QTextEdit; }, [](QWidget* box) { return box; },
     [](QWidget* box) { return static_cast<QTextEdit*>(box)->toPlainText(); }},
    {"a plain box of several lines", [] { return new QPlainTextEdit; }, [](QWidget* box) { return box; },
     [](QWidget* box) { return static_cast<QPlainTextEdit*>(box)->toPlainText(); }},
    {"a spin box", [] { return new QSpinBox; }, [](QWidget* box) { return box; },
     [](QWidget* box) { return static_cast<QSpinBox*>(box)->text(); }},
    {"an editable combo box",
     [] {
         auto* combo = new QComboBox;
         combo->setEditable(true);
         return combo;
     },
     [](QWidget* box) { return box; }, [](QWidget* box) { return static_cast<QComboBox*>(box)->currentText(); }},
    {"a box with its completion list open",
     [] {
         auto* box = new QLineEdit;
         box->setCompleter(new QCompleter({QStringLiteral("1a"), QStringLiteral("1b")}, box));
         return box;
     },
     [](QWidget* box) {
         QTest::keyClicks(box, QStringLiteral("1"));
         QAbstractItemView* list = static_cast<QLineEdit*>(box)->completer()->popup();
         return QTest::qWaitFor([list] { return list->isVisible(); }) ? list : box;
     },
     lineText},
};

// A window holding a box of `kind` with the keyboard.
struct BoxWindow {
    explicit BoxWindow(const BoxKind& kind) : box(kind.make())
    {
        (new QVBoxLayout(&window))->addWidget(box);
        window.show();
        QApplication::setActiveWindow(&window);
        box->setFocus();
    }
    QWidget window;
    QWidget* box;
};

void sendKey(QWidget* to, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QTest::sendKeyEvent(QTest::Click, to, key, text, modifiers);
}

// Alt+2, AltGr+2 and the plain key: a digit, so the spin box would take it too. AltGr is X's modifier of
// its own; other systems report it as Strg+Alt.
TEST(AltKeyText, AKeyWritesUnlessAltIsHeldWithoutAltGr)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool writes;
    } ways[] = {
        {"Alt", Qt::AltModifier, false},          {"Alt+Umschalt", Qt::AltModifier | Qt::ShiftModifier, false},
        {"AltGr", Qt::GroupSwitchModifier, true}, {"AltGr as Strg+Alt", Qt::ControlModifier | Qt::AltModifier, true},
        {"no modifier", Qt::NoModifier, true},
    };
    for (const BoxKind& kind : kBoxes) {
        for (const auto& way : ways) {
            BoxWindow shown(kind);
            QWidget* keysTo = kind.keysTo(shown.box);
            const QString before = kind.text(shown.box);
            sendKey(keysTo, Qt::Key_2, QStringLiteral("2"), way.modifiers);
            const QString after = kind.text(shown.box);
            EXPECT_EQ(after != before && after.contains(u'2'), way.writes)
                << kind.name << ", " << way.name << ": " << after.toStdString();
        }
    }
}

// Alt+R of a command (a shortcut, a button's letter) acts as before, the box having the keyboard.
// (While a completion list is open, Qt gives the window's shortcuts no keys.)
TEST(AltKeyText, AnAltKeyOfACommandStillActs)
{
    for (const BoxKind& kind : kBoxes) {
        BoxWindow shown(kind);
        int triggered = 0;
        QObject::connect(new QShortcut(QKeySequence(Qt::AltModifier | Qt::Key_R), &shown.window), &QShortcut::activated,
                         [&triggered] { ++triggered; });
        QWidget* keysTo = kind.keysTo(shown.box);
        if (keysTo != shown.box)
            continue;
        const QString before = kind.text(shown.box);
        QTest::keyClick(keysTo, Qt::Key_R, Qt::AltModifier);
        EXPECT_EQ(triggered, 1) << kind.name;
        EXPECT_EQ(kind.text(shown.box), before) << kind.name;
    }
}

// The events of one key a control gets once the application's rules have seen them: its presses, and
// the shortcut checks asked of it.
class KeyCount : public QObject
{
public:
    KeyCount(QWidget* control, Qt::Key key) : key_(key) { control->installEventFilter(this); }
    int presses = 0;
    int shortcutChecks = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::ShortcutOverride)
            && static_cast<const QKeyEvent*>(event)->key() == key_)
            ++(type == QEvent::KeyPress ? presses : shortcutChecks);
        return false;
    }

private:
    Qt::Key key_;
};

// An Alt combination that no command holds passes the shortcut check once, as every key does. One
// that would write (Alt+R) ends there: the box never gets it, so nothing it does with keys acts on a
// key the keyboard did not send. One that writes nothing reaches the box as the keyboard sent it,
// once: Alt with an arrow still opens an editable combo box's list.
TEST(AltKeyText, AnAltKeyNoCommandHoldsReachesTheBoxOnlyWhereItWritesNothing)
{
    const struct {
        const char* name;
        Qt::Key key;
        QString text;
        int presses;
    } keys[] = {
        {"Alt+R", Qt::Key_R, QStringLiteral("r"), 0},
        {"Alt+Pfeil ab", Qt::Key_Down, QString(), 1},
    };
    for (const BoxKind& kind : kBoxes) {
        for (const auto& key : keys) {
            BoxWindow shown(kind);
            if (auto* combo = qobject_cast<QComboBox*>(shown.box))
                combo->addItems({QStringLiteral("1a"), QStringLiteral("1b")});
            QWidget* keysTo = kind.keysTo(shown.box);
            const KeyCount count(keysTo, key.key);
            QTest::sendKeyEvent(QTest::Press, keysTo, key.key, key.text, Qt::AltModifier);
            EXPECT_EQ(count.shortcutChecks, 1) << kind.name << ", " << key.name;
            EXPECT_EQ(count.presses, key.presses) << kind.name << ", " << key.name;
            if (auto* combo = qobject_cast<QComboBox*>(shown.box); combo && key.key == Qt::Key_Down) {
                EXPECT_TRUE(combo->view()->isVisible()) << kind.name << ": its list did not open";
            }
        }
    }
}

}  // namespace
