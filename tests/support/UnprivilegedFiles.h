#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

// While it lives, the calling thread, and every thread it starts, is held to the files' permission
// bits as a user without privileges is: the capabilities that let root pass over them are off.
// Tests run as root, for whom a file without read permission reads all the same.
//
//     UnprivilegedFiles unprivileged;
//     ASSERT_TRUE(unprivileged.holds());
//     ... open a file with mode 000 and see it refused ...
class UnprivilegedFiles
{
public:
    UnprivilegedFiles()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof lowered);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~UnprivilegedFiles()
    {
        if (lowered_)
            (void)::syscall(SYS_capset, &header_, saved_);
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

    // False when root's capabilities could not be put off (a file without permission still reads).
    bool holds() const { return lowered_ || ::geteuid() != 0; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};
