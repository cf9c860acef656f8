// A folder given as the data file, by every way a path comes in, is refused with its reason, as a
// file that cannot be read is; the card index that was open stays.
#include "mainwindow/MainWindowFixture.h"
#include "mainwindow/SingleInstance.h"
#include "platform/IniFile.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <functional>
#include <future>

namespace {

using namespace mainwindowtest;

// Answers the open-or-add question with "open".
void openInTheQuestion()
{
    whenModal([](QDialog* question) {
        question->findChild<QAbstractButton*>(QStringLiteral("optb_1"))->click();
        question->findChild<QAbstractButton*>(QStringLiteral("cb_ok"))->click();
    });
}

class EveryWayIn;

struct WayIn {
    const char* name;
    const char* folder;  // in the test's folder
    void (*give)(EveryWayIn& test);
    unsigned entriesAfter;  // of the card index that was open
    const char* pathAfter;  // the data file's name in the test's folder, or "" for none
};

// The file used last time is "a.nhn" of two entries; later starts hand their paths over.
class EveryWayIn : public MainWindowTest, public ::testing::WithParamInterface<WayIn>
{
public:
    QString folder() const { return file(GetParam().folder); }

    void startWith(const QStringList& arguments) { start(arguments); }

    void handOver(const QStringList& arguments)
    {
        ASSERT_TRUE(window->IsReceivingStarts());
        openInTheQuestion();
        std::future<bool> handedOver = std::async(std::launch::async, [this, arguments] {
            SingleInstance sender(SingleInstance::SocketPathFor(userFolder()));
            return sender.HandOverOrListen(arguments);
        });
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return handedOver.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
        EXPECT_TRUE(handedOver.get());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.asked().isEmpty(); }, 30000));
    }

    void drop(const QString& path)
    {
        openInTheQuestion();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent event(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeDataFile(file("a.nhn"), 2));
        ASSERT_TRUE(QDir().mkpath(folder()));
        QDir().mkpath(userFolder());
        QFile settings(QDir(userFolder()).filePath(WSettings::kFileName));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[Einstellungen]\r\nOneInstance=1\r\nDatenpfad=" + QFile::encodeName(file("a.nhn")) + "\r\n");
    }
};

TEST_P(EveryWayIn, AFolderIsRefusedWithItsReasonAndTheOpenCardIndexStays)
{
    GetParam().give(*this);
    ASSERT_EQ(boxes.asked().size(), 1);
    EXPECT_EQ(boxes.lastTitle(), "Fehler beim Laden!");
    EXPECT_EQ(boxes.lastText(),
              QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\nEs ist ein Ordner.")
                  .arg(folder()))
        << boxes.lastText().toStdString();
    EXPECT_EQ(window->CardIndex().GetEntryCount(), GetParam().entriesAfter);
    const QString pathAfter = *GetParam().pathAfter ? file(GetParam().pathAfter) : QString();
    EXPECT_EQ(window->Settings().Datenpfad, pathAfter);
    EXPECT_FALSE(window->Settings().dataChanged);
    EXPECT_NE(IniFile::read(window->Settings().FilePath(), WSettings::kSection, u"Datenpfad", QString()), folder());
}

const WayIn kWaysIn[] = {
    // Nothing was open yet, and the folder was named instead of the file used last time.
    {"CommandLineAtStart", "Notizen", [](EveryWayIn& test) { test.startWith({test.folder()}); }, 0, ""},
    // A folder named as a CSV file is no CSV file either.
    {"CommandLineAtStartNamedAsACsvFile", "Notizen.csv", [](EveryWayIn& test) { test.startWith({test.folder()}); }, 0,
     ""},
    {"SecondStart", "Notizen",
     [](EveryWayIn& test) {
         test.startWith({});
         test.handOver({test.folder()});
     },
     2, "a.nhn"},
    {"Drop", "Notizen",
     [](EveryWayIn& test) {
         test.startWith({});
         test.drop(test.folder());
     },
     2, "a.nhn"},
    {"DropNamedAsACsvFile", "Notizen.csv",
     [](EveryWayIn& test) {
         test.startWith({});
         test.drop(test.folder());
     },
     2, "a.nhn"},
};

INSTANTIATE_TEST_SUITE_P(MainWindowFolder, EveryWayIn, ::testing::ValuesIn(kWaysIn),
                         [](const ::testing::TestParamInfo<WayIn>& info) { return info.param.name; });

}  // namespace
