// The keyword chooser opened from the editor's keyword box with Alt+S and closed with Return, as the
// user does it: the keyboard is back in the keyword box and the next letters typed follow the
// keywords the chooser added.
#include "realdisplay/MainWindowEditorOnScreen.h"

#include "controls/ExtendedRTB.h"
#include "lists/FormStichwahl.h"
#include "lists/SortedListBox.h"
#include "support/RowName.h"

#include <ostream>

namespace {

using namespace realinput;

struct TypingOnCase {
    const char* name;
    const char* before;     // typed into the keyword box first
    const char* separator;  // what the box puts between those and the added keyword
};

void PrintTo(const TypingOnCase& row, std::ostream* out)
{
    *out << row.name;
}

const TypingOnCase kTypingOnCases[] = {
    {"into an empty box", "", ""},
    {"behind a line of keywords", "Klima", ","},
};

class KeywordChooserTypingOn : public MainWindowEditorOnScreen, public ::testing::WithParamInterface<TypingOnCase>
{};

TEST_P(KeywordChooserTypingOn, TypedLettersFollowTheAddedKeywords)
{
    const TypingOnCase& row = GetParam();
    runInEditor([&row](FormNeueingabe& editor) {
        auto* keywords = editor.findChild<ExtendedRTB*>(QStringLiteral("rtb_stichwort"));
        ASSERT_TRUE(clickOn(keywords));
        ASSERT_TRUE(waitFor([keywords] { return keywords->hasFocus(); }));
        const QString before = QString::fromUtf8(row.before);
        if (!before.isEmpty()) {
            ASSERT_TRUE(realinput::type(before));
            ASSERT_TRUE(waitFor([keywords, before] { return keywords->GetText() == before; }));
        }
        // Polled, never waited for inside: the chooser builds its list in an event loop of its own.
        QObject chooserScope;
        QString expected;
        bool chosen = false;
        whenReady(
            [] {
                auto* chooser = qobject_cast<FormStichwahl*>(QApplication::activeModalWidget());
                return chooser && chooser->isActiveWindow() && chooser->IsBuilt() && !chooser->IsBusy();
            },
            [&] {
                auto* chooser = qobject_cast<FormStichwahl*>(QApplication::activeModalWidget());
                chooser->findChild<SortedListBox*>(QStringLiteral("lb_1"))->SelectOnly(0);
                expected = before + QString::fromUtf8(row.separator) + chooser->Items().value(0) + "xy";
                const QPointer<FormStichwahl> open(chooser);
                chosen = key(QStringLiteral("Return")) && waitFor([open] { return !open || !open->isVisible(); });
            },
            [] {
                if (auto* chooser = qobject_cast<FormStichwahl*>(QApplication::activeModalWidget()))
                    chooser->reject();
            },
            &chooserScope);
        ASSERT_TRUE(key(QStringLiteral("alt+s")));
        ASSERT_TRUE(waitFor([&chosen] { return chosen; })) << "the chooser did not come, or Return did not close it";
        ASSERT_TRUE(waitFor([&editor, keywords] { return editor.isActiveWindow() && keywords->hasFocus(); }))
            << "the keyboard is not back in the keyword box";
        ASSERT_TRUE(realinput::type(QStringLiteral("xy")));
        EXPECT_TRUE(waitFor([keywords, &expected] { return keywords->GetText() == expected; }))
            << keywords->GetText().toStdString() << " instead of " << expected.toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(Editor, KeywordChooserTypingOn, ::testing::ValuesIn(kTypingOnCases), fixtures::RowName());

}  // namespace
