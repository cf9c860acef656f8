#include "platform/FragmentText.h"

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;

bool startsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

}  // namespace

void FragmentText::Clear()
{
    text_.clear();
    fragments_.clear();
    blocks_.clear();
    blocks_.append(Block{});
    lists_.clear();
}

void FragmentText::Insert(QStringView text, const QTextCharFormat& format)
{
    const QTextBlockFormat blockFormat = blocks_.last().format;
    const int list = blocks_.last().list;
    qsizetype pieceStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype pieceEnd = i;
        QChar c = text[i];
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            c = text[++i];
        if (!startsParagraph(c))
            continue;
        appendPiece(text.mid(pieceStart, pieceEnd - pieceStart), format);
        text_ += QChar(kParagraphSeparator);
        fragments_.append(Fragment{1, format, true});
        blocks_.append(Block{blockFormat, list});
        pieceStart = i + 1;
    }
    appendPiece(text.mid(pieceStart), format);
}

void FragmentText::appendPiece(QStringView piece, const QTextCharFormat& format)
{
    if (piece.isEmpty())
        return;
    text_ += piece;
    fragments_.append(Fragment{piece.size(), format, false});
    if (fragments_.size() > 1)
        unite(fragments_.size() - 2);
}

void FragmentText::Remove(qsizetype position, qsizetype length)
{
    if (length <= 0)
        return;
    const qsizetype first = split(position);
    const qsizetype end = split(position + length);
    fragments_.remove(first, end - first);
    text_.remove(position, length);
    if (first > 0)
        unite(first - 1);
}

void FragmentText::MergeCharFormat(qsizetype from, qsizetype to, const QTextCharFormat& modifier)
{
    if (to <= from)
        return;
    const qsizetype first = split(from);
    const qsizetype end = split(to);
    for (qsizetype i = first; i < end; ++i)
        fragments_[i].format.merge(modifier);
    if (const qsizetype after = fragmentAt(to); after >= 0)
        unite(after - 1);
    if (const qsizetype before = fragmentAt(from - 1); before >= 0)
        unite(before);
}

void FragmentText::MergeBlockFormat(qsizetype from, qsizetype to, const QTextBlockFormat& modifier)
{
    const qsizetype last = blockAt(std::max(from, to));
    for (qsizetype b = blockAt(std::min(from, to)); b <= last; ++b)
        blocks_[b].format.merge(modifier);
}

void FragmentText::CreateList(qsizetype from, qsizetype to, const QTextListFormat& format)
{
    lists_.append(format);
    const qsizetype last = blockAt(std::max(from, to));
    for (qsizetype b = blockAt(std::min(from, to)); b <= last; ++b)
        blocks_[b].list = int(lists_.size() - 1);
}

qsizetype FragmentText::split(qsizetype position)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < fragments_.size(); ++i) {
        Fragment& fragment = fragments_[i];
        if (position == start)
            return i;
        if (position < start + fragment.length) {
            Fragment tail = fragment;
            tail.length = start + fragment.length - position;
            fragment.length = position - start;
            fragments_.insert(i + 1, tail);
            return i + 1;
        }
        start += fragment.length;
    }
    return fragments_.size();
}

void FragmentText::unite(qsizetype index)
{
    if (index < 0 || index + 1 >= fragments_.size())
        return;
    Fragment& fragment = fragments_[index];
    const Fragment& next = fragments_[index + 1];
    if (fragment.separator || next.separator || fragment.format != next.format)
        return;
    fragment.length += next.length;
    fragments_.remove(index + 1);
}

qsizetype FragmentText::fragmentAt(qsizetype position) const
{
    if (position < 0)
        return -1;
    qsizetype start = 0;
    for (qsizetype i = 0; i < fragments_.size(); ++i) {
        start += fragments_[i].length;
        if (position < start)
            return i;
    }
    return -1;
}

qsizetype FragmentText::blockAt(qsizetype position) const
{
    return QStringView(text_).first(std::clamp<qsizetype>(position, 0, text_.size())).count(QChar(kParagraphSeparator));
}
