#include "platform/RtfWriter.h"

#include "platform/Cp1252.h"
#include "platform/FragmentText.h"
#include "platform/RichEdit.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// A new document's indent width, which the export never changes.
constexpr qreal kDefaultIndentWidth = 40;
// The bullet as the code page writes it, for the paragraph number text.
constexpr const char* kBulletGroups = "{\\pntext\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'95}}";

int halfPointsOf(qreal points)
{
    return points > 0 ? std::clamp(qRound(points * 2), 2, 3276) : 24;
}

int twipsOf(qreal units)
{
    return qRound(units * RichEdit::TwipsPerUnit);
}

// Printable ASCII that RTF takes as it is.
bool isPlainAscii(char16_t c)
{
    return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}';
}

// One character as RTF text: printable ASCII as it is, the code page's other characters as
// \'hh, everything else as \uN (a signed 16-bit number) with "?" for readers without Unicode.
void appendEscaped(QByteArray& out, char16_t c)
{
    if (c >= 0x20 && c < 0x7F) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += '\\';
        out += char(c);
        return;
    }
    if (const int byte = Cp1252::byteOf(c); byte >= 0) {
        out += "\\'";
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0xF];
        return;
    }
    out += "\\u" + QByteArray::number(qint16(c)) + '?';
}

// A font name; ";" would end it in the font table.
void appendFontName(QByteArray& out, QStringView name)
{
    for (QChar c : name) {
        if (c == u';')
            out += "\\'3b";
        else
            appendEscaped(out, c.unicode());
    }
}

}  // namespace

QByteArray RtfWriter::write(const QTextDocument& document)
{
    return RtfWriter(document.defaultFont()).run(document);
}

QByteArray RtfWriter::write(const FragmentText& text, const QFont& defaultFont)
{
    return RtfWriter(defaultFont).run(text);
}

RtfWriter::RtfWriter(const QFont& font)
{
    base_.family = font.family();
    base_.halfPoints = halfPointsOf(font.pointSizeF());
    base_.bold = font.weight() >= QFont::DemiBold;
    base_.italic = font.italic();
    base_.underline = font.underline();
    base_.strikeOut = font.strikeOut();
    fonts_.append(base_.family);
}

template <class Part>
QByteArray RtfWriter::run(const Part& document)
{
    writeBaseState();
    writeBlocks(document, true);
    body_ += "}\r\n";

    // The tables are complete only after the body.
    QByteArray rtf;
    writeHeader(rtf);
    return rtf + body_;
}

void RtfWriter::CollectTables(const QTextDocument& part)
{
    // The indexes as writing the body hands them out, in the same order.
    for (QTextBlock block = part.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid())
                collectState(fragment.charFormat());
        }
    }
}

void RtfWriter::CollectTables(const FragmentText& part)
{
    for (const FragmentText::Fragment& fragment : part.Fragments()) {
        if (!fragment.separator)
            collectState(fragment.format);
    }
}

void RtfWriter::collectState(const QTextCharFormat& format)
{
    const CharState state = stateOf(format);
    if (state == base_)
        return;
    if (state.family != base_.family)
        (void)fontIndex(state.family);  // only the table entry is wanted here
    if (state.color.isValid())
        (void)colorIndex(state.color);
}

QByteArray RtfWriter::Head()
{
    QByteArray head;
    writeHeader(head);
    writeBaseState();
    head += body_;
    body_.clear();
    return head;
}

QByteArray RtfWriter::Body(const QTextDocument& part, bool last)
{
    writeBlocks(part, last);
    QByteArray bytes;
    bytes.swap(body_);
    return bytes;
}

QByteArray RtfWriter::Body(const FragmentText& part, bool last)
{
    writeBlocks(part, last);
    QByteArray bytes;
    bytes.swap(body_);
    return bytes;
}

QByteArray RtfWriter::Tail()
{
    return QByteArrayLiteral("}\r\n");
}

void RtfWriter::writeBlocks(const QTextDocument& document, bool last)
{
    const QTextBlock lastBlock = document.lastBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The empty last paragraph of a part is the next part's first.
        if (!last && block == lastBlock)
            break;
        startParagraph();
        const QTextList* list = block.textList();
        const QTextListFormat listFormat = list ? list->format() : QTextListFormat();
        writeParagraphFormat(block.blockFormat(), list ? &listFormat : nullptr, document.indentWidth());
        writeParagraph(block);
        paragraphWritten_ = true;
    }
}

void RtfWriter::writeBlocks(const FragmentText& text, bool last)
{
    const QList<FragmentText::Block>& blocks = text.Blocks();
    const QList<FragmentText::Fragment>& fragments = text.Fragments();
    qsizetype fragment = 0;
    qsizetype position = 0;
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        if (!last && b == blocks.size() - 1)
            break;
        startParagraph();
        const int list = blocks.at(b).list;
        const QTextListFormat listFormat = list >= 0 ? text.Lists().at(list) : QTextListFormat();
        writeParagraphFormat(blocks.at(b).format, list >= 0 ? &listFormat : nullptr, kDefaultIndentWidth);
        // Neighbours of one format are one run, as QTextBlock::iterator hands them out.
        while (fragment < fragments.size() && !fragments.at(fragment).separator) {
            const QTextCharFormat& format = fragments.at(fragment).format;
            const qsizetype start = position;
            for (; fragment < fragments.size() && !fragments.at(fragment).separator
                   && fragments.at(fragment).format == format;
                 ++fragment)
                position += fragments.at(fragment).length;
            writeRun(QStringView(text.Text()).mid(start, position - start), stateOf(format));
        }
        if (fragment < fragments.size()) {
            ++fragment;  // the paragraph break
            ++position;
        }
        paragraphWritten_ = true;
    }
}

void RtfWriter::startParagraph()
{
    if (paragraphWritten_) {
        writeControl("par");
        body_ += "\r\n";
    }
}

void RtfWriter::writeBaseState()
{
    // The base state first, so a reader takes it as the text's own font.
    writeControl("plain");
    writeControl("f", 0);
    writeControl("fs", base_.halfPoints);
    if (base_.bold)
        writeControl("b");
    if (base_.italic)
        writeControl("i");
    if (base_.underline)
        writeControl("ul");
    if (base_.strikeOut)
        writeControl("strike");
}

void RtfWriter::writeHeader(QByteArray& header) const
{
    header += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        header += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        appendFontName(header, fonts_.at(i));
        header += ";}";
    }
    header += "}\r\n{\\colortbl ;";
    for (const QColor& color : colors_) {
        header += "\\red" + QByteArray::number(color.red()) + "\\green" + QByteArray::number(color.green()) + "\\blue"
                  + QByteArray::number(color.blue()) + ';';
    }
    header += "}\r\n\\viewkind4\\uc1";
}

void RtfWriter::writeParagraph(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.isValid())
            writeRun(fragment.text(), stateOf(fragment.charFormat()));
    }
}

void RtfWriter::writeParagraphFormat(const QTextBlockFormat& format, const QTextListFormat* list, qreal indentWidth)
{
    writeControl("pard");
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        writeControl("qc");
    else if (alignment & Qt::AlignRight)
        writeControl("qr");
    else if (alignment & Qt::AlignJustify)
        writeControl("qj");
    qreal left = format.leftMargin();
    if (list)
        left += list->indent() * indentWidth;
    if (const int twips = twipsOf(left))
        writeControl("li", twips);
    if (const int twips = twipsOf(format.rightMargin()))
        writeControl("ri", twips);
    if (const int twips = twipsOf(format.textIndent()))
        writeControl("fi", twips);
    if (list) {
        body_ += kBulletGroups;
        needsDelimiter_ = false;
    }
}

void RtfWriter::writeRun(QStringView text, const CharState& state)
{
    if (state == base_) {
        writeText(text);
        return;
    }
    body_ += '{';
    needsDelimiter_ = false;
    writeDifferences(state);
    writeText(text);
    body_ += '}';
    needsDelimiter_ = false;
}

void RtfWriter::writeDifferences(const CharState& state)
{
    if (state.family != base_.family)
        writeControl("f", fontIndex(state.family));
    if (state.halfPoints != base_.halfPoints)
        writeControl("fs", state.halfPoints);
    if (state.bold != base_.bold)
        state.bold ? writeControl("b") : writeControl("b", 0);
    if (state.italic != base_.italic)
        state.italic ? writeControl("i") : writeControl("i", 0);
    if (state.underline != base_.underline)
        state.underline ? writeControl("ul") : writeControl("ulnone");
    if (state.strikeOut != base_.strikeOut)
        state.strikeOut ? writeControl("strike") : writeControl("strike", 0);
    if (state.color.isValid())
        writeControl("cf", colorIndex(state.color));
}

RtfWriter::CharState RtfWriter::stateOf(const QTextCharFormat& format) const
{
    CharState state = base_;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        state.family = families.first();
    if (format.hasProperty(QTextFormat::FontPointSize))
        state.halfPoints = halfPointsOf(format.fontPointSize());
    if (format.hasProperty(QTextFormat::FontWeight))
        state.bold = format.fontWeight() >= QFont::DemiBold;
    if (format.hasProperty(QTextFormat::FontItalic))
        state.italic = format.fontItalic();
    if (format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline))
        state.underline = format.fontUnderline();
    if (format.hasProperty(QTextFormat::FontStrikeOut))
        state.strikeOut = format.fontStrikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        state.color = format.foreground().color().toRgb();
    return state;
}

int RtfWriter::fontIndex(const QString& family)
{
    qsizetype index = fonts_.indexOf(family);
    if (index < 0) {
        index = fonts_.size();
        fonts_.append(family);
    }
    return int(index);
}

int RtfWriter::colorIndex(const QColor& color)
{
    // Index 0 of the table is the automatic colour.
    const QColor rgb = QColor(color.red(), color.green(), color.blue());
    qsizetype index = colors_.indexOf(rgb);
    if (index < 0) {
        index = colors_.size();
        colors_.append(rgb);
    }
    return int(index) + 1;
}

void RtfWriter::writeControl(const char* word, qint64 parameter)
{
    body_ += '\\';
    body_ += word;
    body_ += QByteArray::number(parameter);
    needsDelimiter_ = true;
}

void RtfWriter::writeControl(const char* word)
{
    body_ += '\\';
    body_ += word;
    needsDelimiter_ = true;
}

void RtfWriter::writeText(QStringView text)
{
    for (qsizetype i = 0; i < text.size();) {
        // Printable ASCII that needs no escape goes in as a stretch, in pieces through a buffer.
        qsizetype end = i;
        while (end < text.size() && isPlainAscii(text[end].unicode()))
            ++end;
        if (end == i) {
            writeTextChar(text[i++].unicode());
            continue;
        }
        if (needsDelimiter_)
            body_ += ' ';
        needsDelimiter_ = false;
        char buffer[256];
        while (i < end) {
            const qsizetype count = std::min<qsizetype>(end - i, sizeof buffer);
            for (qsizetype k = 0; k < count; ++k)
                buffer[k] = char(text[i + k].unicode());
            body_.append(buffer, count);
            i += count;
        }
    }
}

void RtfWriter::writeTextChar(char16_t c)
{
    switch (c) {
    case u'\t': writeControl("tab"); return;
    case QChar::LineSeparator: writeControl("line"); return;
    case QChar::ObjectReplacementCharacter: return;
    default: break;
    }
    if (needsDelimiter_ && c >= 0x20 && c < 0x7F)
        body_ += ' ';
    needsDelimiter_ = false;
    appendEscaped(body_, c);
}
