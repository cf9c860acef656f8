/*
 * Keeps what the launcher handed this start in one process-wide value: the startup id and
 * activation token read from the environment, each dropped to empty unless printable ASCII within
 * kMaxIdLength, and a start time set separately. ActTime picks the time to activate with: the id's
 * time, then the token's, then the kept start time, with zero counting as none.
 */
#include "platform/StartActivation.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace {

StartActivation thisStart;

}  // namespace

void StartActivation::KeepThisStart()
{
    thisStart.startupId = Checked(qgetenv("DESKTOP_STARTUP_ID"));
    thisStart.activationToken = Checked(qgetenv("XDG_ACTIVATION_TOKEN"));
}

void StartActivation::KeepStartTime(std::uint32_t startTime)
{
    thisStart.startTime = startTime;
}

const StartActivation& StartActivation::OfThisStart()
{
    return thisStart;
}

QByteArray StartActivation::Checked(const QByteArray& id)
{
    const bool printable = std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    return printable && id.size() <= kMaxIdLength ? id : QByteArray();
}

std::optional<std::uint32_t> StartActivation::TimeIn(const QByteArray& id)
{
    static constexpr char kMark[] = "_TIME";
    const qsizetype mark = id.lastIndexOf(kMark);
    if (mark < 0)
        return std::nullopt;
    std::uint64_t time = 0;
    qsizetype digits = 0;
    // Reads the digits right after the last "_TIME" and stops at the first non-digit: "x_TIME123y"
    // gives 123.
    for (qsizetype i = mark + qsizetype(sizeof kMark) - 1; i < id.size() && id.at(i) >= '0' && id.at(i) <= '9'; ++i) {
        time = time * 10 + std::uint64_t(id.at(i) - '0');
        // Checked at each digit, so the 64-bit sum never overflows and the result fits 32 bits.
        if (time > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        ++digits;
    }
    // "_TIME" with no digits, or "_TIME0", gives no time.
    if (digits == 0 || time == 0)
        return std::nullopt;
    return std::uint32_t(time);
}

std::optional<std::uint32_t> StartActivation::ActTime() const
{
    if (const auto launched = TimeIn(startupId))
        return launched;
    if (const auto launched = TimeIn(activationToken))
        return launched;
    return startTime != 0 ? std::optional(startTime) : std::nullopt;
}
