#include "settings/WWindowSettings.h"

#include "support/FileBytes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class WWindowSettingsTest : public ::testing::Test
{
protected:
    QString path() const { return dir_.filePath("notizenhorst.ini"); }

    void writeFile(const QByteArray& bytes) const { writeFileBytes(path(), bytes); }

    QByteArray readFile() const { return readFileBytes(path()); }

    // Loads the placement of section "FormShowTitles" onto a fresh window at 5,5 with 100 x 80.
    int load(QWidget& window)
    {
        window.move(5, 5);
        window.resize(100, 80);
        WWindowSettings placement;
        placement.Init(path(), "FormShowTitles", &window);
        return placement.LoadPosition();
    }

    QTemporaryDir dir_;
};

TEST_F(WWindowSettingsTest, RestoresRectangleAndMaximisedState)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        QByteArray file;
        int state;
        QRect rect;
    } cases[] = {
        {"stored", "[FormShowTitles]\r\nKoordinaten=10 20 300 200\r\nMaximized=1\r\n", 2, QRect(10, 20, 300, 200)},
        {"section names ignore case", "[formshowtitles]\r\nkoordinaten=10 20 300 200\r\n", 0, QRect(10, 20, 300, 200)},
        {"only 1 is maximised", "[FormShowTitles]\r\nKoordinaten=10 20 300 200\r\nMaximized=true\r\n", 0,
         QRect(10, 20, 300, 200)},
        {"no rectangle", "[FormShowTitles]\r\nMaximized=1\r\n", 2, QRect(5, 5, 100, 80)},
        {"no width", "[FormShowTitles]\r\nKoordinaten=10 20 0 200\r\n", 0, QRect(5, 5, 100, 80)},
        {"two numbers", "[FormShowTitles]\r\nKoordinaten=10 20\r\n", 0, QRect(5, 5, 100, 80)},
        // Into the screen's top right corner, with the frame a window shown nowhere yet can only guess
        // (8 pixels at each side).
        {"off every screen", "[FormShowTitles]\r\nKoordinaten=6000 -4000 300 200\r\n", 0,
         QRect(screen.x() + screen.width() - 300 - 2 * 8, screen.y(), 300, 200)},
        {"another section", "[ShowWinKoordinaten]\r\nKoordinaten=10 20 300 200\r\nMaximized=1\r\n", 0,
         QRect(5, 5, 100, 80)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.file);
        QWidget window;
        EXPECT_EQ(load(window), c.state);
        EXPECT_EQ(QRect(window.pos(), window.size()), c.rect);
    }
}

TEST_F(WWindowSettingsTest, WithoutASettingsFileNothingChanges)
{
    QWidget window;
    EXPECT_EQ(load(window), WWindowSettings::kNormal);
    EXPECT_EQ(QRect(window.pos(), window.size()), QRect(5, 5, 100, 80));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(WWindowSettingsTest, SavesTheStateAsAskedAndKeepsTheRestOfTheFile)
{
    const QByteArray before = "[Einstellungen]\r\nMaximized=1\r\n\r\n"
                              "[FormShowTitles]\r\nMaximized=1\r\nKoordinaten=1 1 1 1\r\n";
    QWidget window;
    window.move(10, 20);
    window.resize(300, 200);
    WWindowSettings placement;
    placement.Init(path(), "FormShowTitles", &window);
    const struct {
        int state;
        const char* maximized;
    } cases[] = {{WWindowSettings::kMinimized, "0"},
                 {WWindowSettings::kNormal, "0"},
                 {WWindowSettings::kMaximized, "1"},
                 {WWindowSettings::kNotStored, "1"}};  // the stored "1" stays
    for (const auto& c : cases) {
        writeFile(before);
        ASSERT_TRUE(placement.SavePosition(c.state)) << c.state;
        EXPECT_EQ(readFile(), "[Einstellungen]\r\nMaximized=1\r\n\r\n[FormShowTitles]\r\nMaximized="
                                  + QByteArray(c.maximized) + "\r\nKoordinaten=10 20 300 200\r\n")
            << c.state;
    }

    // A new section goes to the end; the placement then loads back.
    WWindowSettings other;
    other.Init(path(), "SynonymKoordinaten", &window);
    ASSERT_TRUE(other.SavePosition(WWindowSettings::kMaximized));
    EXPECT_TRUE(readFile().endsWith("\r\n\r\n[SynonymKoordinaten]\r\nMaximized=1\r\nKoordinaten=10 20 300 200\r\n"));
    QWidget reopened;
    WWindowSettings again;
    again.Init(path(), "SynonymKoordinaten", &reopened);
    EXPECT_EQ(again.LoadPosition(), WWindowSettings::kMaximized);
    EXPECT_EQ(QRect(reopened.pos(), reopened.size()), QRect(10, 20, 300, 200));

    placement.Init(dir_.filePath("missing/notizenhorst.ini"), "FormShowTitles", &window);
    QString error;
    EXPECT_FALSE(placement.SavePosition(WWindowSettings::kNormal, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Closing, the window is stored as the user left it, read before the minimised state is lifted
// (which the next opening would show again): maximised also under minimised, with the normal
// rectangle. The state is lifted once the window is hidden: on the screen, the window manager would
// restore the window, and the one it stands over with it.
TEST_F(WWindowSettingsTest, SavesAtCloseTheStateTheUserLeftTheWindowIn)
{
    const struct {
        const char* name;
        Qt::WindowStates state;
        const char* maximized;
    } cases[] = {
        {"normal", Qt::WindowNoState, "0"},
        {"maximised", Qt::WindowMaximized, "1"},
        {"minimised", Qt::WindowMinimized, "0"},
        {"maximised, then minimised", Qt::WindowMaximized | Qt::WindowMinimized, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("[FormShowTitles]\r\nMaximized=0\r\nKoordinaten=1 1 1 1\r\n");
        QWidget window;
        window.move(10, 20);
        window.resize(300, 200);
        window.show();
        window.setWindowState(c.state);
        WWindowSettings placement;
        placement.Init(path(), "FormShowTitles", &window);
        ASSERT_TRUE(placement.SaveAtClose());
        EXPECT_EQ(readFile(), "[FormShowTitles]\r\nMaximized=" + QByteArray(c.maximized)
                                  + "\r\nKoordinaten=10 20 300 200\r\n");
        EXPECT_EQ(window.windowState(), c.state) << "changed while on the screen";
        window.hide();
        EXPECT_EQ(window.windowState(), c.state & ~Qt::WindowMinimized);
    }
}

}  // namespace
