// The middle button pastes X's selection (which offscreen has not) into a one-line box: only the
// first line comes in.
#include "platform/widgets/OneLinePaste.h"
#include "realdisplay/RealInput.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using namespace realinput;

TEST(OneLinePasteOnScreen, TheMiddleButtonPutsTheFirstLineOfTheSelectionIntoAOneLineBox)
{
    const QString lines = QStringLiteral("Erste Zeile\nZweite Zeile\nDritte Zeile\n");
    OneLinePaste::watchApplication();
    QWidget window;
    auto* box = new QLineEdit(QStringLiteral("Suche: "));
    (new QVBoxLayout(&window))->addWidget(box);
    window.resize(400, 60);
    ASSERT_TRUE(showActive(&window));
    QApplication::clipboard()->setText(lines, QClipboard::Selection);
    ASSERT_TRUE(waitFor([&] { return QApplication::clipboard()->text(QClipboard::Selection) == lines; }));
    ASSERT_TRUE(clickOn(box, 2));
    EXPECT_TRUE(waitFor([box] { return box->text() != u"Suche: "; }));
    EXPECT_EQ(box->text(), u"Suche: Erste Zeile");
}

}  // namespace
