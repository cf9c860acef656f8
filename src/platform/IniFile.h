#pragma once

#include <QList>
#include <QString>

// A profile file ("[Section]" lines, then "key=value" lines) with the lookup rules the settings
// files carried over from Windows rely on: sections and keys match ignoring case, the first match
// wins, a value loses blanks at both ends and one pair of enclosing quotes. A write changes only
// the value of its own line; every other line, comments and unknown keys included, stays byte for
// byte, and the file keeps its line ends. Written as UTF-8 through a temporary file; read as
// UTF-8, else as Windows-1252.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }
    bool exists() const;

    // Reads the file. A missing file counts as empty and succeeds; a file that exists but cannot
    // be read fails (saving then would wipe it, so callers must not save after a failed load).
    [[nodiscard]] bool load(QString* error = nullptr);
    // Writes the file when something changed or it does not exist yet.
    [[nodiscard]] bool save(QString* error = nullptr);

    [[nodiscard]] QString value(QStringView section, QStringView key, const QString& defaultValue) const;
    bool contains(QStringView section, QStringView key) const;
    // False (and nothing changes) for a value holding a line break, which would start a line of
    // its own, and for a section or key that could not be read back as the same name.
    [[nodiscard]] bool setValue(QStringView section, QStringView key, const QString& value);

    // The file as save would write it.
    [[nodiscard]] QByteArray bytes() const;
    bool isModified() const { return modified_; }

    // One-shot reads and writes for windows that touch single keys of a shared file.
    [[nodiscard]] static QString read(const QString& path, QStringView section, QStringView key,
                                      const QString& defaultValue);
    [[nodiscard]] static bool write(const QString& path, QStringView section, QStringView key, const QString& value,
                                    QString* error = nullptr);

    static bool isWritableValue(QStringView value);

private:
    struct Line {
        QString text;
        QString end;  // "\r\n", "\n", "\r" or empty on an unterminated last line
    };
    struct KeyLine {
        qsizetype index = -1;       // line of the key, or -1
        qsizetype sectionEnd = -1;  // index after the last non-blank line of the first matching section
    };

    KeyLine find(QStringView section, QStringView key) const;
    void parse(const QString& text);
    QString newLineEnd() const;
    void insertLine(qsizetype index, const QString& text);

    QString path_;
    QList<Line> lines_;
    bool byteOrderMark_ = false;
    bool modified_ = false;
};
