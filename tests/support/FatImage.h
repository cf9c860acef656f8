#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <unistd.h>

// A FAT or exFAT file system of its own, as on a backup stick: an image file made in `folder` and
// mounted through FUSE (fusefat; exFAT's FUSE driver wants a block device, so its image goes through a
// loop device), which needs neither the kernel's vfat nor root's mount. Unmounted at the end.
// Where FUSE (or, for exFAT, a loop device) is not available it says why, for a skip; a tool that is
// missing or fails is a failure (scripts/setup.sh installs them).
//
//     FatImage stick(dir.path(), FatImage::Kind::Fat);
//     if (!stick.unavailable().isEmpty())
//         GTEST_SKIP() << stick.unavailable().toStdString();
//     ASSERT_TRUE(stick.failure().isEmpty()) << stick.failure().toStdString();
class FatImage
{
public:
    enum class Kind {
        Fat,
        ExFat
    };

    // `megabytes`: the image's size (a benchmark's card index takes more than a test's).
    FatImage(const QString& folder, Kind kind, int megabytes = 8)
        : image_(QDir(folder).filePath(QStringLiteral("stick.img"))),
          megabytes_(megabytes)
    {
        mountPoint_ = QDir(folder).filePath(QStringLiteral("stick"));
        if (::access("/dev/fuse", R_OK | W_OK) != 0 || tool(QStringLiteral("fusermount")).isEmpty()) {
            unavailable_ = QStringLiteral("FUSE is not available here (/dev/fuse, fusermount)");
            return;
        }
        if (!QDir().mkpath(mountPoint_)) {
            failure_ = QStringLiteral("cannot make the mount point");
            return;
        }
        if (kind == Kind::Fat)
            mountFat();
        else
            mountExFat();
    }
    ~FatImage()
    {
        if (!locked_.isEmpty())
            (void)QFile::setPermissions(locked_, lockedPermissions_);
        if (mounted_)
            (void)run(QStringLiteral("fusermount"), {QStringLiteral("-u"), mountPoint_});
        if (!loopDevice_.isEmpty())
            (void)run(QStringLiteral("losetup"), {QStringLiteral("-d"), loopDevice_});
    }
    FatImage(const FatImage&) = delete;
    FatImage& operator=(const FatImage&) = delete;

    // Why the image cannot be mounted on this machine; empty where it can.
    const QString& unavailable() const { return unavailable_; }
    // What went wrong where it could have been mounted; empty once it is.
    const QString& failure() const { return failure_; }
    // The folder on the image.
    const QString& folder() const { return mountPoint_; }
    QString filePath(const QString& name) const { return QDir(mountPoint_).filePath(name); }

    // Takes every permission off what the driver reads the stick from (exFAT's loop device, FAT's
    // image), as a user outside the disk group finds a stick's device; with UnprivilegedFiles, the
    // tests' root too. The driver, which has it open, goes on. Given back at the end.
    bool lockDevice()
    {
        locked_ = loopDevice_.isEmpty() ? image_ : loopDevice_;
        lockedPermissions_ = QFile::permissions(locked_);
        return QFile::setPermissions(locked_, {});
    }

private:
    void mountFat()
    {
        mounted_ =
            run(QStringLiteral("mkfs.vfat"), {QStringLiteral("-C"), image_, QString::number(megabytes_ * 1024)})
            && run(QStringLiteral("fusefat"), {QStringLiteral("-o"), QStringLiteral("rw+"), image_, mountPoint_});
    }
    void mountExFat()
    {
        QFile image(image_);
        if (!image.open(QIODevice::WriteOnly) || !image.resize(qint64(megabytes_) << 20)) {
            failure_ = QStringLiteral("cannot make the image");
            return;
        }
        image.close();
        if (!run(QStringLiteral("mkfs.exfat"), {image_}))
            return;
        QString device;
        if (!run(QStringLiteral("losetup"), {QStringLiteral("-f"), QStringLiteral("--show"), image_}, &device)) {
            unavailable_ = QStringLiteral("no loop device for exFAT's FUSE driver: ") + failure_;
            failure_.clear();
            return;
        }
        loopDevice_ = device.trimmed();
        mounted_ = run(QStringLiteral("mount.exfat-fuse"), {loopDevice_, mountPoint_});
    }

    // Tools in /usr/sbin are found also where the user's PATH leaves it out.
    static QString tool(const QString& name)
    {
        const QString found = QStandardPaths::findExecutable(name);
        return found.isEmpty()
                   ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
                   : found;
    }
    bool run(const QString& name, const QStringList& arguments, QString* output = nullptr)
    {
        const QString program = tool(name);
        if (program.isEmpty()) {
            failure_ = name + QStringLiteral(" is not installed");
            return false;
        }
        QProcess process;
        process.start(program, arguments);
        const bool ran =
            process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (output)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (!ran)
            failure_ = name + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return ran;
    }

    QString image_;
    int megabytes_;
    QString mountPoint_;
    QString loopDevice_;
    QString locked_;
    QFile::Permissions lockedPermissions_;
    QString unavailable_;
    QString failure_;
    bool mounted_ = false;
};
