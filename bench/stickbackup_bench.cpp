// What the extra backup costs a close when its folder is on a backup stick (a FAT image mounted
// through fusefat), at 100,000 entries by default (`--sizes 10000,100000`, `--pairs N`):
//
// - The close's extra backup step of the real main window (Notizenhorst::MakeExtraBackup) with the
//   extra backup made before, against the same step when the data file looks newer than its extra
//   backup, as it always did on FAT before (the stick keeps times to 2 s): a whole copy onto the stick.
//   Goal: the step with a current extra backup costs at most 10% of the copy (it copies nothing).
//
// Figures are medians of interleaved pairs; each run checks that the extra backup was taken, and
// each copy that it was made. Without FUSE the benchmark says so and measures nothing.
#include "BenchCorpus.h"
#include "BenchOptions.h"
#include "BenchTiming.h"
#include "ExtraBackupWindow.h"

#include "../tests/support/FatImage.h"

#include "data/WDaten.h"
#include "data/WFileInfo.h"
#include "mainwindow/Notizenhorst.h"
#include "platform/ApplicationSetUp.h"
#include "platform/widgets/ApplicationRules.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

namespace {

using namespace Qt::StringLiterals;

constexpr double kGoalRatio = 0.10;
constexpr int kStickMegabytes = 256;

// Gives the data file a modification time `seconds` past the epoch and half a second, so a stick
// that keeps times to 2 s never holds it as given.
void saveAt(const QString& dataPath, time_t seconds)
{
    struct timespec times[2] = {{seconds, 0}, {seconds, 500'000'000}};
    if (::utimensat(AT_FDCWD, QFile::encodeName(dataPath).constData(), times, 0) != 0)
        wrong("cannot set the data file's time");
}

// The close's extra backup step; it must leave the extra backup there, of the data file's size.
double extraBackupStep(Notizenhorst& window, const QString& target, qint64 size)
{
    const double seconds = secondsOf([&] {
        if (!window.MakeExtraBackup())
            wrong("the extra backup step was abandoned");
    });
    if (QFileInfo(target).size() != size)
        wrong("the extra backup step did not take or make the extra backup");
    return seconds;
}

void measureClose(const QString& dataPath, const QString& userFolder, const QString& stickFolder, int pairs,
                  int entries, Verdicts& verdicts)
{
    Notizenhorst window(userFolder);
    openWithExtraBackup(window, dataPath, entries, stickFolder);
    const QString target = QDir(stickFolder).filePath(QFileInfo(dataPath).fileName());
    const qint64 size = QFileInfo(dataPath).size();
    time_t saved = ::time(nullptr) - 3600;
    saveAt(dataPath, saved);
    // Untimed: the extra backup made once, as the first close after a save makes it.
    (void)extraBackupStep(window, target, size);
    const PairedFigures close = timedPairs(
        pairs, [&] { return extraBackupStep(window, target, size); },
        [&] {
            // Untimed: a save since, as every close on the stick looked before.
            saveAt(dataPath, saved += 4);
            const double seconds = extraBackupStep(window, target, size);
            if (!WFileInfo::HoldSameBytes(dataPath, target) || WFileInfo::IsNewerThanCopy(dataPath, target))
                wrong("the extra backup was not copied");
            return seconds;
        });
    std::printf("--- %d entries, %lld MB, extra backup on a FAT image (fusefat)\n", entries,
                static_cast<long long>(size >> 20));
    std::printf("extra backup step of a close %9.3f ms, with the whole copy made as before %9.3f ms (%.4fx)\n",
                close.program * 1e3, close.baseline * 1e3, close.ratio);
    verdicts.atMost(
        QString::asprintf("%d entries: extra backup step with a current copy against the copy", entries).toStdString(),
        close.ratio, kGoalRatio);
    window.Settings().dataChanged = false;
}

}  // namespace

int main(int argc, char** argv)
{
    prepareBenchProcess();
    QApplication app(argc, argv);
    const ApplicationSetUp setUp;
    ApplicationRules::Install();
    const QStringList arguments = QApplication::arguments();
    const int pairs = benchoptions::pairsFrom(arguments);
    QTemporaryDir dir;
    const QString userFolder = dir.filePath(u"user"_s);
    QDir().mkpath(userFolder);
    const FatImage stick(dir.path(), FatImage::Kind::Fat, kStickMegabytes);
    if (!stick.unavailable().isEmpty()) {
        std::printf("not measured: %s\n", qPrintable(stick.unavailable()));
        return 0;
    }
    if (!stick.failure().isEmpty())
        wrong(qPrintable(stick.failure()));
    const QString dataPath = dir.filePath(u"karten.nhn"_s);

    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(arguments, {100000})) {
        if (!benchcorpus::writeCardIndex(dataPath, entries))
            wrong("cannot write the benchmark file");
        measureClose(dataPath, userFolder, stick.folder(), pairs, entries, verdicts);
        QFile::remove(dataPath);
        QFile::remove(stick.filePath(u"karten.nhn"_s));
    }
    return verdicts.exitCode();
}
