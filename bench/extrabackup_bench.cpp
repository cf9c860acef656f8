// What the extra backup costs every close (and every opening, switch and combine) once it is made,
// at 100,000 entries by default (`--sizes 10000,100000,1000000`, `--pairs N`):
//
// - The close's extra backup step of the real main window (Notizenhorst::MakeExtraBackup) with the
//   extra backup the program made before, against the same step with the comparison of the data
//   file and its extra backup byte for byte that it made at every close before (both files read
//   whole, on the user-interface thread). Goal: at most 2 ms at every size: the step looks at the
//   two files and reads neither.
//
// Figures are medians of interleaved pairs; each run checks that the extra backup was taken.
#include "BenchCorpus.h"
#include "BenchOptions.h"
#include "BenchTiming.h"
#include "ExtraBackupWindow.h"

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

namespace {

using namespace Qt::StringLiterals;

constexpr double kStepGoalMilliseconds = 2.0;

// The close's extra backup step; it must take the extra backup that is there.
void extraBackupStep(Notizenhorst& window, const QString& target, qint64 size)
{
    if (!window.MakeExtraBackup() || QFileInfo(target).size() != size)
        wrong("the extra backup step did not take the extra backup");
}

void measureClose(const QString& dataPath, const QString& userFolder, const QString& backupFolder, int pairs,
                  int entries, Verdicts& verdicts)
{
    Notizenhorst window(userFolder);
    openWithExtraBackup(window, dataPath, entries, backupFolder);
    const QString target = QDir(backupFolder).filePath(QFileInfo(dataPath).fileName());
    const qint64 size = QFileInfo(dataPath).size();
    // Untimed: the extra backup made once, as the first close after a save makes it.
    extraBackupStep(window, target, size);
    const PairedFigures close = interleavedPairs(
        pairs, [&] { extraBackupStep(window, target, size); },
        [&] {
            extraBackupStep(window, target, size);
            if (!WFileInfo::HoldSameBytes(dataPath, target))
                wrong("the extra backup differs from its data file");
        });
    std::printf("--- %d entries, %lld MB\n", entries, static_cast<long long>(size >> 20));
    std::printf("extra backup step of a close %8.3f ms, with the bytes compared as before %8.3f ms (%.3fx)\n",
                close.program * 1e3, close.baseline * 1e3, close.ratio);
    verdicts.atMost(QString::asprintf("%d entries: extra backup step of a close", entries).toStdString(),
                    close.program * 1e3, kStepGoalMilliseconds, " ms");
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
    const QString backupFolder = dir.filePath(u"backup"_s);
    QDir().mkpath(userFolder);
    QDir().mkpath(backupFolder);
    const QString dataPath = dir.filePath(u"karten.nhn"_s);

    Verdicts verdicts;
    for (const int entries : benchcorpus::sizesFrom(arguments, {100000})) {
        if (!benchcorpus::writeCardIndex(dataPath, entries))
            wrong("cannot write the benchmark file");
        measureClose(dataPath, userFolder, backupFolder, pairs, entries, verdicts);
        QFile::remove(dataPath);
        QFile::remove(QDir(backupFolder).filePath(u"karten.nhn"_s));
    }
    return verdicts.exitCode();
}
