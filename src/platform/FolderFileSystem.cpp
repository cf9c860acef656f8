#include "platform/FolderFileSystem.h"

#include <QFile>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// statfs's f_type of the file systems whose rules differ (linux/magic.h).
constexpr unsigned long kFatType = 0x4d44;        // MSDOS_SUPER_MAGIC: the kernel's vfat and msdos
constexpr unsigned long kExFatType = 0x2011BAB0;  // EXFAT_SUPER_MAGIC: the kernel's exfat
constexpr unsigned long kFuseType = 0x65735546;   // FUSE_SUPER_MAGIC: any FUSE driver; its mount type tells which

// FAT and exFAT store a name as up to 255 UTF-16 units.
constexpr qsizetype kLongestUtf16Name = 255;

constexpr QByteArrayView kFuseFatMount("fuse.fusefat");
// exFAT's FUSE driver mounts its device as "fuseblk" without naming itself; the device's boot sector does.
constexpr QByteArrayView kFuseBlockMount("fuseblk");
constexpr QByteArrayView kExFatSignature("EXFAT   ");
constexpr qsizetype kSignatureOffset = 3;
constexpr qsizetype kBootSectorBytes = 512;

// A line of /proc/self/mountinfo: its third field, and the two after " - ".
struct MountLine {
    QByteArray device;  // "major:minor"
    QByteArray type;
    QByteArray source;
};

MountLine parsedMountLine(const QByteArray& line)
{
    const QList<QByteArray> fields = line.trimmed().split(' ');
    const qsizetype separator = fields.indexOf(QByteArray("-"));
    if (fields.size() < 3 || separator < 0 || separator + 2 >= fields.size())
        return {};
    return {fields.at(2), fields.at(separator + 1), fields.at(separator + 2)};
}

// The mount of the device `device` (st_dev) as /proc/self/mountinfo lists it.
MountLine mountOf(dev_t device)
{
    const QByteArray wanted = QByteArray::number(major(device)) + ':' + QByteArray::number(minor(device));
    FILE* table = std::fopen("/proc/self/mountinfo", "re");
    if (!table)
        return {};
    MountLine found;
    char* buffer = nullptr;
    size_t capacity = 0;
    while (::getline(&buffer, &capacity, table) >= 0) {
        MountLine mount = parsedMountLine(QByteArray(buffer));
        if (mount.device == wanted) {
            found = std::move(mount);
            break;
        }
    }
    std::free(buffer);
    std::fclose(table);
    return found;
}

// The first bytes of the block device `source`, where this user may read it.
QByteArray bootSectorOf(const QByteArray& source)
{
    if (!source.startsWith("/dev/"))
        return {};
    const int fd = ::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray bytes(kBootSectorBytes, '\0');
    const ssize_t read = ::pread(fd, bytes.data(), size_t(bytes.size()), 0);
    ::close(fd);
    bytes.resize(read > 0 ? read : 0);
    return bytes;
}

}  // namespace

FolderFileSystem FolderFileSystem::Of(const QString& folder)
{
    Facts facts;
    const QByteArray native = QFile::encodeName(folder);
    struct statfs system {};
    if (::statfs(native.constData(), &system) != 0)
        return From(facts);
    facts.type = static_cast<unsigned long>(system.f_type);
    facts.longestName = static_cast<long>(system.f_namelen);
    struct stat status {};
    if (facts.type == kFuseType && ::stat(native.constData(), &status) == 0) {
        const MountLine mount = mountOf(status.st_dev);
        facts.mountType = mount.type;
        if (mount.type == kFuseBlockMount)
            facts.bootSector = bootSectorOf(mount.source);
    }
    return From(facts);
}

FolderFileSystem FolderFileSystem::From(const Facts& facts)
{
    FolderFileSystem system;
    system.longestName_ = facts.longestName > 0 ? facts.longestName : NAME_MAX;
    const bool fat = facts.type == kFatType || (facts.type == kFuseType && facts.mountType == kFuseFatMount);
    const bool kernelExFat = facts.type == kExFatType;
    const bool fuseExFat = facts.type == kFuseType && facts.mountType == kFuseBlockMount
                           && facts.bootSector.mid(kSignatureOffset, kExFatSignature.size()) == kExFatSignature;
    system.countsUtf16Units_ = fat || kernelExFat || fuseExFat;
    if (fat)
        system.timeStep_ = 2s;
    else if (kernelExFat)
        system.timeStep_ = 10ms;
    else if (fuseExFat)
        system.timeStep_ = 1s;
    return system;
}

bool FolderFileSystem::takesName(const QString& name) const
{
    if (countsUtf16Units_)
        return name.size() <= kLongestUtf16Name;
    return QFile::encodeName(name).size() <= longestName_;
}
