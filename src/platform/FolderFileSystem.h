#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

// What the file system of a folder takes as a file's name and keeps of its modification time, where
// that differs from Linux's own file systems: FAT and exFAT, the file systems of backup sticks and
// memory cards. They take names of up to 255 UTF-16 units whatever their UTF-8 bytes (the kernel's
// vfat tells pathconf 1530 bytes, FUSE's drivers 255), and keep times cut down to 2 s (FAT), 10 ms
// (the kernel's exFAT) or 1 s (exFAT through FUSE). Every other folder takes names up to the length
// that pathconf(_PC_NAME_MAX) gives, in bytes of the encoded name, and keeps times as given.
// The step of its times is best measured: the device's boot sector, which tells exFAT through FUSE,
// is for root and the disk group only, and a FUSE driver keeps what it keeps.
class FolderFileSystem
{
public:
    // A probe file's modification time is set this far past a whole even second: each of its digits
    // differs from zero, so what the file system keeps of it, cut down or rounded, shows the step.
    static constexpr std::chrono::nanoseconds kProbeTime{1'123'456'789};

    // What is found out about a folder's file system; the rules follow from it alone.
    struct Facts {
        unsigned long type = 0;  // statfs's f_type; 0 where the folder cannot tell
        long longestName = -1;   // statfs's f_namelen, which pathconf(_PC_NAME_MAX) gives; -1: unknown
        QByteArray mountType;    // a FUSE mount's type in /proc/self/mountinfo: "fuse.fusefat", "fuseblk"
        QByteArray bootSector;   // a "fuseblk" mount's device's first bytes, where they can be read
        // What a probe file given kProbeTime past an even second kept of it, counted from that second;
        // nothing where no probe was given a time there (a folder this user may not write).
        std::optional<std::chrono::nanoseconds> probeTimeKept;
    };

    // The file system that holds `folder` as far as its names go (a folder that is not there yet: the
    // system's usual rules). Nothing is written there; its time step is its kind's usual one.
    [[nodiscard]] static FolderFileSystem Of(const QString& folder);
    // The same, with the step of its times measured: a probe file is written there, given a time, read
    // back and removed. A folder that takes no probe keeps its kind's usual step.
    [[nodiscard]] static FolderFileSystem Measured(const QString& folder);
    [[nodiscard]] static FolderFileSystem From(const Facts& facts);

    // Whether a file named `name` can be there: a longer name can never be written.
    [[nodiscard]] bool takesName(const QString& name) const;
    // The step to which a modification time is cut down when it is set; zero where it is kept as given.
    [[nodiscard]] std::chrono::nanoseconds timeStep() const { return timeStep_; }

private:
    bool countsUtf16Units_ = false;
    long longestName_ = 0;
    std::chrono::nanoseconds timeStep_{0};
};
