#pragma once

#include "data/SDaten.h"
#include "platform/ManualClock.h"
#include "platform/ProgressSink.h"
#include "support/FileBytes.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <initializer_list>

#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const SDaten& entry, std::ostream* os)
{
    *os << '{';
    for (const WString& field : entry.fields)
        *os << '"' << field.toStdString() << "\" ";
    *os << '}';
}

namespace datafixtures {

// A run of NUL-terminated strings, given as Windows-1252 bytes, as the data files hold them.
inline QByteArray nulRun(std::initializer_list<QByteArray> strings)
{
    QByteArray bytes;
    for (const QByteArray& s : strings) {
        bytes += s;
        bytes += '\0';
    }
    return bytes;
}

inline SDaten entry(std::initializer_list<const char16_t*> fields)
{
    SDaten record;
    int field = 0;
    for (const char16_t* text : fields)
        record[field++] = WString(text);
    return record;
}

// A numbered entry whose every field tells where it came from ("T3" is the text of entry 3).
inline SDaten numbered(int n)
{
    SDaten record;
    const char16_t* prefixes[] = {u"T", u"K", u"A", u"", u"R", u"S", u"L", u"U"};
    for (int field = 0; field < SDaten::kFieldCount; ++field) {
        if (field != SDaten::References)
            record[field] = WString(QString::fromUtf16(prefixes[field]) + QString::number(n));
    }
    return record;
}

// A private folder with helpers to write and read its files.
class TempFolder
{
public:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        writeFileBytes(path(name), bytes);
        return path(name);
    }
    QByteArray read(const QString& name) const { return readFileBytes(path(name)); }

private:
    QTemporaryDir dir_;
};

// Records what a long loop reports. Each text advances the clock, so every item's text gets
// past the throttle and the estimate sees time pass.
struct RecordingSink : ProgressSink {
    explicit RecordingSink(ManualClock* clock = nullptr, qint64 msecsPerStep = 1000)
        : clock(clock),
          msecsPerStep(msecsPerStep)
    {}
    void setRange(int lo, int hi) override
    {
        minimum = lo;
        maximum = hi;
    }
    void setPosition(int p) override { position = p; }
    void setText(const QString& t) override
    {
        texts << t;
        if (clock)
            clock->advance(msecsPerStep);
    }

    ManualClock* clock;
    qint64 msecsPerStep;
    int minimum = -1, maximum = -1, position = -1;
    QStringList texts;
};

}  // namespace datafixtures
