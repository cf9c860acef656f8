#include "data/CsvHeaderLine.h"
#include "data/CsvReader.h"
#include "data/DataFixtures.h"
#include "data/WDaten.h"
#include "support/FinishesInChild.h"
#include "support/RowName.h"
#include "support/WhatIsAtAName.h"

#include <QTemporaryDir>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

using fixtures::kNoRegularFileWords;

// Every reader of a file the user names (the data file at the start, "Laden", an import, the file
// chooser's descriptions, a CSV file) takes only a regular file: a named pipe at the name is refused
// at once, in the words that reader has for a file it cannot open. Each row runs in a child that an
// alarm ends, so a reader that waits for a writer fails the test instead of hanging it.
struct PipeReader {
    std::string name;
    std::function<void(const QString& pipe)> readAndCheck;
};

const PipeReader kReaders[] = {
    {"TheDataFile",
     [](const QString& pipe) {
         WDaten daten;
         daten.SetFilePath(pipe);
         (void)daten.LoadDataFile();
         EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CannotOpen);
         EXPECT_EQ(QString(daten.GetLoadErrorText()),
                   QString::fromUtf16(u"Die Datendatei \"%1\" konnte nicht geöffnet werden.\r\n\r\n").arg(pipe)
                       + kNoRegularFileWords.arg(pipe));
     }},
    {"ADataFileImported",
     [](const QString& pipe) {
         WDaten daten;
         daten.SetFilePath(pipe);
         (void)daten.ImportDataFile();
         EXPECT_EQ(daten.GetLoadResult(), WDaten::LoadResult::CannotOpen);
     }},
    {"ADescription", [](const QString& pipe) { EXPECT_TRUE(WDaten::ReadFileDescription(pipe).isEmpty()); }},
    {"ACsvFilesHeaderLine",
     [](const QString& pipe) {
         QString line;
         EXPECT_FALSE(CsvHeaderLine::read(pipe, &line));
     }},
    {"ACsvFile",
     [](const QString& pipe) {
         CsvReader reader;
         QString error;
         EXPECT_FALSE(reader.Load(pipe, &error));
         EXPECT_EQ(error, QString::fromUtf16(u"Die CSV-Datei \"%1\" konnte nicht gelesen werden.").arg(pipe));
     }},
};

class ReadersOfAPipe : public ::testing::TestWithParam<PipeReader>
{};

TEST_P(ReadersOfAPipe, RefuseItAtOnce)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath("kartei.nhn");
    fixtures::makePipe(pipe);
    fixtures::expectFinishesInChild([&] { GetParam().readAndCheck(pipe); });
}

INSTANTIATE_TEST_SUITE_P(Data, ReadersOfAPipe, ::testing::ValuesIn(kReaders), fixtures::RowName());

}  // namespace
