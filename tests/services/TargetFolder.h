#pragma once

#include "platform/widgets/MessageBoxHook.h"
#include "support/CardIndexFixture.h"
#include "support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// The folder a writer's target is chosen in: the open card index kartei.nhn, another card index
// andere.nhn, a text notiz.txt and an earlier print druck.pdf. Boxes are answered by the hook.
template <typename Row>
class TargetFolder : public ::testing::TestWithParam<Row>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixtures::writeDataFile(file("kartei.nhn"), 2));
        ASSERT_TRUE(fixtures::writeDataFile(file("andere.nhn"), 3));
        writeFileBytes(file("notiz.txt"), "Notiz\r\n");
        writeFileBytes(file("druck.pdf"), "%PDF-1.4\n");
    }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    MessageBoxHook boxes;
};
