#pragma once

#include "platform/AtomicFile.h"
#include "support/PlantedLink.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Another user plants a link at `link`, leading to `victim`, at the moment a write of `link` starts:
// after every check its writer made before the write, as one could in a folder everybody writes.
class LinkPlantedAtWriteStart
{
public:
    LinkPlantedAtWriteStart(const QString& victim, const QString& link)
    {
        // Another link planted so stays planted as well.
        previous_ = AtomicFile::setWriteStart({});
        AtomicFile::setWriteStart([victim, link, previous = previous_](const QString& path) {
            if (previous)
                previous(path);
            if (path != link)
                return;
            (void)QFile::remove(link);  // whatever was there: the planted link takes its name
            EXPECT_TRUE(fixtures::plantLink(victim, link)) << link.toStdString();
        });
    }
    ~LinkPlantedAtWriteStart() { (void)AtomicFile::setWriteStart(previous_); }
    LinkPlantedAtWriteStart(const LinkPlantedAtWriteStart&) = delete;
    LinkPlantedAtWriteStart& operator=(const LinkPlantedAtWriteStart&) = delete;

private:
    AtomicFile::WriteStart previous_;
};
