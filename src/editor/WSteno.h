#pragma once

#include "editor/SSteno.h"

#include <QTextCursor>

#include <memory>
#include <vector>

// The shorthand list: abbreviations and their expansions in file order, read from the text file
// "notizenhorst.stn" in the per-user folder, which the user writes with any text editor. The
// program never writes it.
//
// File records: "abbreviation,expansion" up to the line end, or "abbreviation,{expansion}" which
// may span lines. Nothing is trimmed; text without a comma starts the next record's abbreviation.
class WSteno
{
public:
    static constexpr const char16_t* kFileName = u"notizenhorst.stn";
    // The part of a longer file that is read.
    static constexpr qint64 kMaxFileChars = 16777216;

    enum class LoadResult {
        Loaded,      // the file was read (an empty file gives an empty list)
        Missing,     // there is no file or folder of that name
        Unreadable,  // it exists but could not be read
    };

    void Clear();
    // Appends the record at the end; the list owns it from now on.
    void Append(std::unique_ptr<SSteno> node);
    // The n-th record, 1-based; null outside 1..count. The list keeps ownership.
    SSteno* GetItem(int n) const;
    int GetCount() const { return int(nodes_.size()); }

    void SetFolder(const QString& folder);
    const QString& GetFilePath() const { return path_; }
    // Empties the list and fills it from the file.
    [[nodiscard]] LoadResult LoadFile();
    // Empties the list and fills it from the text of a shorthand file. Lines may end in CR LF or
    // in LF alone.
    void ParseText(const QString& text);

    // Replaces every abbreviation that stands as a whole word (with case) among the ten
    // characters before the caret (the first ten of the text while the caret is among them) by
    // its expansion, in list order, each one undoable; the caret ends behind the last expansion.
    // An empty abbreviation is never expanded. True when the text changed.
    bool ExpandBeforeCaret(QTextCursor& caret) const;

    // The caption and text of the notice shown when the option is on but the file is missing.
    static QString MissingFileCaption();
    static QString MissingFileText(const QString& path);

private:
    std::vector<std::unique_ptr<SSteno>> nodes_;
    QString path_;
};
