#include "editor/WSteno.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1252.h"
#include "platform/LineEnds.h"
#include "platform/TextRules.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace {

constexpr int kExpansionWindow = 10;

// Files from a Linux editor end their lines in LF alone; the records expect CR LF.
QString withCrLfLineEnds(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r'))
            result += u'\r';
        result += text.at(i);
    }
    return result;
}

// Position of `word` as a whole word (case matters) lying within [from, to] of the document, or -1.
// This runs for every abbreviation on every key release but only ever needs ten characters.
// RichEdit::find would copy the caret's whole paragraph (a note typed without breaks is one long
// paragraph) and scan it to its end, and for an abbreviation holding a line end the whole document.
int findWholeWord(const QTextDocument& document, const QString& word, int from, int to)
{
    for (int at = from; at + word.size() <= to; ++at) {
        int matched = 0;
        while (matched < word.size() && document.characterAt(at + matched) == word.at(matched))
            ++matched;
        if (matched == word.size() && TextRules::isTextBoxDelimiter(document.characterAt(at - 1))
            && TextRules::isTextBoxDelimiter(document.characterAt(at + int(word.size()))))
            return at;
    }
    return -1;
}

}  // namespace

void WSteno::Clear()
{
    nodes_.clear();
}

void WSteno::Append(std::unique_ptr<SSteno> node)
{
    node->next = nullptr;
    node->previous = nodes_.empty() ? nullptr : nodes_.back().get();
    if (node->previous)
        node->previous->next = node.get();
    nodes_.push_back(std::move(node));
}

SSteno* WSteno::GetItem(int n) const
{
    return n >= 1 && n <= GetCount() ? nodes_[size_t(n - 1)].get() : nullptr;
}

void WSteno::SetFolder(const QString& folder)
{
    path_ = QDir(folder).filePath(QString::fromUtf16(kFileName));
}

WSteno::LoadResult WSteno::LoadFile()
{
    Clear();
    if (path_.isEmpty() || !QFileInfo::exists(path_))
        return LoadResult::Missing;
    // Only a regular file, opened without waiting: a pipe of that name would hold up the start.
    QByteArray bytes;
    if (!AtomicFile::readStart(path_, bytes, kMaxFileChars))
        return LoadResult::Unreadable;
    ParseText(Cp1252::decode(bytes));
    return LoadResult::Loaded;
}

void WSteno::ParseText(const QString& fileText)
{
    Clear();
    const QString text = withCrLfLineEnds(fileText);
    qsizetype p = 0;
    while (p < text.size()) {
        const qsizetype comma = text.indexOf(u',', p);
        if (comma < 0)
            return;
        auto node = std::make_unique<SSteno>();
        node->kuerzel = WString(text.mid(p, comma - p));
        const bool multiLine = comma + 1 < text.size() && text.at(comma + 1) == u'{';
        const qsizetype start = comma + (multiLine ? 2 : 1);
        const qsizetype end = text.indexOf(multiLine ? u'}' : u'\r', start);
        node->langform = WString(text.mid(start, end < 0 ? -1 : end - start));
        Append(std::move(node));
        if (end < 0)
            return;
        // Behind the "}" or the CR comes the line end, which is skipped.
        p = end + (multiLine ? 3 : 2);
    }
}

bool WSteno::ExpandBeforeCaret(QTextCursor& caret) const
{
    const QTextDocument* document = caret.document();
    if (!document)
        return false;
    // The last character of a document is its closing paragraph separator, not text.
    const int textEnd = document->characterCount() - 1;
    bool expanded = false;
    for (const auto& node : nodes_) {
        if (node->kuerzel.isEmpty())
            continue;
        const int p = caret.position();
        const int from = p > kExpansionWindow ? p - kExpansionWindow : 0;
        const int to = qMin(textEnd, p > kExpansionWindow ? p : kExpansionWindow);
        const int at = findWholeWord(*document, node->kuerzel, from, to);
        if (at < 0)
            continue;
        caret.setPosition(at);
        caret.setPosition(at + int(node->kuerzel.size()), QTextCursor::KeepAnchor);
        caret.beginEditBlock();
        caret.insertText(LineEnds::toWidget(node->langform));
        caret.endEditBlock();
        expanded = true;
    }
    return expanded;
}

QString WSteno::MissingFileCaption()
{
    return QStringLiteral("Keine Stenodaten");
}

QString WSteno::MissingFileText(const QString& path)
{
    // The folder is named as the box shows it, so the user knows where the new file goes.
    return QStringLiteral("Achtung! Die Datei \"%1\" existiert nicht. In dieser Datei müssen sich die Stenodaten "
                          "befinden! Bitte diese Datei erneut anlegen und im Ordner \"%2\" speichern, wenn man die "
                          "Steno-Option nutzen will.")
        .arg(path, QFileInfo(path).absolutePath());
}
