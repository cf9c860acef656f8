#pragma once

#include "platform/widgets/MessageBoxHook.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// The open card index "kartei.nhn" in a folder as a writer's test finds it: the data file and its
// bookmarks on disk, no backup copy yet. A writer aimed at one of them must leave them as they are.
class CardIndexOnDisk
{
public:
    explicit CardIndexOnDisk(const QString& folder) : folder_(folder)
    {
        writeFileBytes(dataFile(), kDataFile);
        writeFileBytes(path("kartei.nhl"), kBookmarks);
    }

    QString dataFile() const { return path("kartei.nhn"); }
    QString path(const QString& name) const { return QDir(folder_).filePath(name); }

    void expectUnchanged() const
    {
        EXPECT_EQ(readFileBytes(dataFile()), kDataFile);
        EXPECT_EQ(readFileBytes(path("kartei.nhl")), kBookmarks);
        EXPECT_FALSE(QFileInfo::exists(path("kartei.nhb")));
    }
    // A box said that `target` is `role` ("die Datei", "die Backup-Datei", ...) of the card index.
    static void expectRefused(const MessageBoxHook& boxes, const QString& target, const QString& role)
    {
        QString refusal;
        for (const MessageBox::Request& box : boxes.asked())
            if (box.text.contains(u"des geöffneten Notizenhorsts"))
                refusal = box.text;
        EXPECT_TRUE(refusal.startsWith(
            QStringLiteral("Die Datei \"%1\" ist %2 des geöffneten Notizenhorsts.").arg(target, role)))
            << refusal.toStdString();
    }

private:
    const QByteArray kDataFile{"die Kartei\0", 11};
    const QByteArray kBookmarks{"1,2\0", 4};
    QString folder_;
};
