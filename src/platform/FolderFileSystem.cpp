#include "platform/FolderFileSystem.h"

#include <QFile>

#include <array>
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

// The probe's whole even second: 1 January 2020, 00:00:00 UTC, within every file system's range of
// times and even in every time zone's local time, which FAT keeps.
constexpr time_t kProbeSecond = 1'577'836'800;
// The steps a file system may keep times to, coarsest first; a time kept to none of them is kept as
// given.
constexpr std::array<std::chrono::nanoseconds, 10> kTimeSteps = {2s,    1s,   100ms, 10ms,  1ms,
                                                                 100us, 10us, 1us,   100ns, 10ns};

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

FolderFileSystem::Facts factsOf(const QByteArray& folder)
{
    FolderFileSystem::Facts facts;
    struct statfs system {};
    if (::statfs(folder.constData(), &system) != 0)
        return facts;
    facts.type = static_cast<unsigned long>(system.f_type);
    facts.longestName = static_cast<long>(system.f_namelen);
    struct stat status {};
    if (facts.type == kFuseType && ::stat(folder.constData(), &status) == 0) {
        const MountLine mount = mountOf(status.st_dev);
        facts.mountType = mount.type;
        if (mount.type == kFuseBlockMount)
            facts.bootSector = bootSectorOf(mount.source);
    }
    return facts;
}

// Writes a probe file into `folder`, gives it FolderFileSystem::kProbeTime past kProbeSecond and
// reads back what was kept, counted from kProbeSecond; the probe is removed again. The time is set
// by name once the file is closed, with the access time, as the program gives a copy its time
// (FAT's FUSE driver drops a modification time given alone).
std::optional<std::chrono::nanoseconds> probeTimeKept(const QByteArray& folder)
{
    QByteArray probe = folder + "/.notizenhorst-zeitprobe-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    const auto given = FolderFileSystem::kProbeTime;
    const struct timespec time = {kProbeSecond + time_t(std::chrono::floor<std::chrono::seconds>(given).count()),
                                  long((given % 1s).count())};
    const struct timespec times[2] = {time, time};
    struct stat status {};
    const bool kept =
        ::utimensat(AT_FDCWD, probe.constData(), times, 0) == 0 && ::stat(probe.constData(), &status) == 0;
    ::unlink(probe.constData());
    if (!kept)
        return std::nullopt;
    return std::chrono::seconds(status.st_mtim.tv_sec - kProbeSecond)
           + std::chrono::nanoseconds(status.st_mtim.tv_nsec);
}

// The step to which a file system keeps times, from what it kept of a probe's time; nothing where
// what it kept is no such cut (a file system that puts its own time in place of the one given).
std::optional<std::chrono::nanoseconds> timeStepOf(std::chrono::nanoseconds kept)
{
    if (kept < 0ns || kept > kTimeSteps.front())
        return std::nullopt;
    for (const std::chrono::nanoseconds step : kTimeSteps)
        if (kept % step == 0ns)
            return step;
    return kept == FolderFileSystem::kProbeTime ? std::optional(0ns) : std::nullopt;
}

// The step to which a file system of its kind keeps times, where it cannot be measured.
std::chrono::nanoseconds usualTimeStep(bool fat, bool kernelExFat, bool fuseExFat)
{
    if (fat)
        return 2s;
    if (kernelExFat)
        return 10ms;
    if (fuseExFat)
        return 1s;
    return 0ns;
}

}  // namespace

FolderFileSystem FolderFileSystem::Of(const QString& folder)
{
    return From(factsOf(QFile::encodeName(folder)));
}

FolderFileSystem FolderFileSystem::Measured(const QString& folder)
{
    const QByteArray native = QFile::encodeName(folder);
    Facts facts = factsOf(native);
    facts.probeTimeKept = probeTimeKept(native);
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
    const std::optional<std::chrono::nanoseconds> measured =
        facts.probeTimeKept ? timeStepOf(*facts.probeTimeKept) : std::nullopt;
    system.timeStep_ = measured.value_or(usualTimeStep(fat, kernelExFat, fuseExFat));
    return system;
}

bool FolderFileSystem::takesName(const QString& name) const
{
    if (countsUtf16Units_)
        return name.size() <= kLongestUtf16Name;
    return QFile::encodeName(name).size() <= longestName_;
}
