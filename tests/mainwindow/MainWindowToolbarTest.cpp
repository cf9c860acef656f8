#include "mainwindow/MainWindowFixture.h"

#include <QIcon>
#include <QImage>
#include <QToolBar>

#include <algorithm>

namespace {

using namespace mainwindowtest;

// The colours of the pixels that are not fully transparent.
QList<QColor> visiblePixels(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QList<QColor> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor pixel = image.pixelColor(x, y); pixel.alpha() > 0)
                pixels.append(pixel);
    return pixels;
}

// True when some clearly visible pixel has a colour, not a shade of grey.
bool hasColour(const QImage& picture)
{
    const QList<QColor> pixels = visiblePixels(picture);
    return std::any_of(pixels.begin(), pixels.end(), [](const QColor& pixel) {
        return pixel.alpha() > 128 && pixel.hsvSaturation() > 80 && pixel.value() > 60;
    });
}

// The lightness of the darkest visible pixel, 0 to 255.
int darkest(const QImage& picture)
{
    int lightness = 255;
    for (const QColor& pixel : visiblePixels(picture))
        lightness = std::min(lightness, pixel.lightness());
    return lightness;
}

int mostOpaque(const QImage& picture)
{
    int alpha = 0;
    for (const QColor& pixel : visiblePixels(picture))
        alpha = std::max(alpha, pixel.alpha());
    return alpha;
}

class MainWindowToolbar : public MainWindowTest
{
protected:
    QList<QAction*> buttons() const
    {
        QList<QAction*> actions;
        for (const ToolButtonRow& row : MainCommands::Toolbar())
            actions.append(window->ToolButtonAction(MainCommands::ToolButtonId(row.position)));
        return actions;
    }
    // The button as the toolbar draws it.
    QImage view(QAction* action) const
    {
        return window->findChild<QToolBar*>(QStringLiteral("toolb"))->widgetForAction(action)->grab().toImage();
    }
};

TEST_F(MainWindowToolbar, EveryButtonShowsAPictureOfItsOwn)
{
    start();
    QList<QImage> pictures;
    for (QAction* action : buttons()) {
        const QImage picture = action->icon().pixmap(16).toImage();
        ASSERT_FALSE(picture.isNull()) << action->toolTip().toStdString();
        EXPECT_FALSE(pictures.contains(picture)) << action->toolTip().toStdString() << " looks like another button";
        pictures.append(picture);
    }
    EXPECT_EQ(pictures.size(), 22);
}

// A disabled button shows its picture grey and faint, dark strokes too.
TEST_F(MainWindowToolbar, EveryPictureHasAFaintGreyDisabledForm)
{
    start();
    for (QAction* action : buttons()) {
        const QIcon icon = action->icon();
        for (qreal density : {1.0, 2.0}) {  // an ordinary and a high-density screen
            const QImage disabled = icon.pixmap(QSize(16, 16), density, QIcon::Disabled).toImage();
            const QImage normal = icon.pixmap(QSize(16, 16), density).toImage();
            EXPECT_EQ(disabled.size(), QSize(16, 16) * density);
            EXPECT_EQ(normal.size(), QSize(16, 16) * density);
            EXPECT_FALSE(hasColour(disabled)) << action->toolTip().toStdString();
            EXPECT_LE(mostOpaque(disabled), 128) << action->toolTip().toStdString();
            EXPECT_GT(mostOpaque(normal), 200) << action->toolTip().toStdString();
        }
    }
}

TEST_F(MainWindowToolbar, ADisabledButtonIsDrawnGreyAndFaint)
{
    start();  // an empty card index: load works, save does not
    ASSERT_FALSE(button(ToolButton::Save)->isEnabled());
    EXPECT_FALSE(hasColour(view(button(ToolButton::Save))));

    QAction* open = button(ToolButton::Open);
    ASSERT_TRUE(open->isEnabled());
    EXPECT_TRUE(hasColour(view(open)));
    open->setEnabled(false);
    EXPECT_FALSE(hasColour(view(open)));

    // The magnifier's strokes are dark; disabled, they fade like the rest.
    QAction* search = button(ToolButton::Search);
    search->setEnabled(true);
    EXPECT_LT(darkest(view(search)), 80);
    search->setEnabled(false);
    EXPECT_GT(darkest(view(search)), 145);  // the style's own form keeps them at about 125
}

}  // namespace
