// Alt and AltGr on the German keyboard, as the X server delivers them: an Alt combination that no
// command takes writes nothing into the editor's text, and AltGr's characters type as ever.
#include "realdisplay/EditorOnScreen.h"
#include "realdisplay/KeyboardLayout.h"

namespace {

using namespace editortest;
using namespace realinput;

class AltKeysOnScreen : public EditorOnScreenTest
{};

TEST_F(AltKeysOnScreen, AltRWritesNothingInTheEditorsTextAndAltGrsCharactersType)
{
    const KeyboardLayout german(QStringLiteral("de"));
    ASSERT_TRUE(german.ready()) << "the German keyboard layout did not come";
    // AltGr with these keys of the German keyboard gives @ € { } [ ] \ ~ |; Alt+R, which no command of the
    // editor holds, comes among them.
    const auto altGr = [](const char* key) { return QStringLiteral("ISO_Level3_Shift+") + QLatin1String(key); };
    const QStringList keys = {altGr("q"), altGr("e"), altGr("7"),      altGr("0"),    QStringLiteral("alt+r"),
                              altGr("8"), altGr("9"), altGr("ssharp"), altGr("plus"), altGr("less")};
    runClickedInto("rtb_main", [&keys](FormNeueingabe&, ExtendedRTB* text) {
        for (const QString& chord : keys)
            ASSERT_TRUE(key(chord)) << chord.toStdString();
        // The last key's character shows that every key before it has been taken.
        EXPECT_TRUE(waitFor([text] { return text->GetText().endsWith(u'|'); }))
            << "the text box shows \"" << text->GetText().toStdString() << '"';
        EXPECT_EQ(text->GetText(), u"@€{}[]\\~|") << text->GetText().toStdString();
    });
}

}  // namespace
