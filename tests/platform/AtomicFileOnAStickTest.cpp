/*
 * Writes through AtomicFile onto FAT and exFAT images, checking whether the temporary file's name
 * starts with the target's name or takes a short form. Each row also checks that the target holds
 * the written bytes afterwards.
 */
#include "platform/AtomicFile.h"

#include "support/FatImage.h"
#include "support/FileBytes.h"
#include "support/RowName.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TemporaryNameCase {
    std::string name;
    FatImage::Kind kind;
    QString target;
    // For 227 "k" plus ".nhn", 231 units plus 24 gives exactly the 255 units FAT allows. For 228
    // it gives 256, so the short form is used. The 200 umlauts come to 228 units but 428 UTF-8
    // bytes, and still fit.
    bool namedAfterIt;  // the temporary file's name begins with the target's, else its short form
};

// The temporary name adds 24 characters to the target's; FAT and exFAT count UTF-16 units, not bytes.
const TemporaryNameCase kTemporaryNameCases[] = {
    {"UmlautsOfMoreThan255BytesInFewerUnits", FatImage::Kind::ExFat, QString(200, u'\u00e4') + ".nhn", true},
    {"TheLongestNameWithItsTemporaryFormOnFat", FatImage::Kind::Fat, QString(227, u'k') + ".nhn", true},
    {"ANameTooLongForItOnFat", FatImage::Kind::Fat, QString(228, u'k') + ".nhn", false},
};

class AtomicFileOnAStick : public ::testing::TestWithParam<TemporaryNameCase>
{};

TEST_P(AtomicFileOnAStick, NamesTheTemporaryFileAfterTheTargetWhereTheStickTakesIt)
{
    const TemporaryNameCase& row = GetParam();
    QTemporaryDir dir;
    FatImage stick(dir.path(), row.kind);
    // Without the tools to build an image the row is skipped, while a failed build fails it.
    if (!stick.unavailable().isEmpty())
        GTEST_SKIP() << stick.unavailable().toStdString();
    ASSERT_TRUE(stick.failure().isEmpty()) << stick.failure().toStdString();
    const QString target = stick.filePath(row.target);
    QString temporaryName;
    QString error;
    ASSERT_TRUE(AtomicFile::writeByName(
        target,
        [&temporaryName](const QString& temporaryPath) {
            temporaryName = QFileInfo(temporaryPath).fileName();
            QFile file(temporaryPath);
            return file.open(QIODevice::WriteOnly) && file.write("Karten") == 6;
        },
        &error))
        << error.toStdString();
    EXPECT_EQ(temporaryName.startsWith(row.target), row.namedAfterIt) << temporaryName.toStdString();
    // The target holds the content only once the temporary file has been moved onto it.
    EXPECT_EQ(readFileBytes(target), "Karten");
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, AtomicFileOnAStick, ::testing::ValuesIn(kTemporaryNameCases), fixtures::RowName());

}  // namespace
