#include "controls/ExtendedRTB.h"

#include "controls/PrintIntoFile.h"
#include "data/MarkupWriter.h"
#include "platform/AtomicFile.h"
#include "platform/ClipboardContent.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/GermanCalendar.h"
#include "platform/LineEnds.h"
#include "platform/RichEdit.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

constexpr int TwipsPerInch = 1440;
// Pastes from this many characters on replace the whole text (see PasteFrom).
constexpr qsizetype kLargePaste = qsizetype(1) << 20;

const char16_t* const MonthAbbreviations[12] = {u"Jan.", u"Feb.", u"Mär.", u"Apr.", u"Mai",  u"Jun.",
                                                u"Jul.", u"Aug.", u"Sep.", u"Okt.", u"Nov.", u"Dez."};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(const QDate& date, int format)
{
    const int day = date.day();
    const int month = date.month();
    const QString year = QString::number(date.year());
    const QString shortYear = year.right(2);
    const QString weekday = GermanCalendar::weekdayName(date) + QStringLiteral(", ");
    const QString monthName = GermanCalendar::monthName(month);
    const QString monthAbbreviation = QString::fromUtf16(MonthAbbreviations[month - 1]);
    const QString longDate = QStringLiteral("%1. %2 %3").arg(day).arg(monthName, year);
    const QString shortDate = QStringLiteral("%1. %2 %3").arg(day).arg(monthAbbreviation, year);
    switch (format) {
    case 1: return twoDigits(day) + u'.' + twoDigits(month) + u'.' + shortYear;
    case 2: return weekday + longDate;
    case 3: return longDate;
    case 4: return weekday + shortDate;
    case 5: return shortDate;
    case 6: return twoDigits(day) + u'.' + twoDigits(month) + u'.' + year;
    case 7: return twoDigits(day) + u'/' + twoDigits(month) + u'/' + shortYear;
    case 8: return twoDigits(day) + u'/' + twoDigits(month) + u'/' + year;
    case 9: return year + u'-' + twoDigits(month) + u'-' + twoDigits(day);
    case 10: return shortYear + u'-' + twoDigits(month) + u'-' + twoDigits(day);
    default: return QString();
    }
}

QString timeText(const QTime& time, int format)
{
    const int hour = time.hour();
    const int twelveHour = hour > 12 ? hour - 12 : hour;
    const QString minute = twoDigits(time.minute());
    const QString second = twoDigits(time.second());
    const QString suffix = hour < 12 ? QStringLiteral(" am") : QStringLiteral(" pm");
    switch (format) {
    case 1: return QString::number(hour) + u':' + minute;
    case 2: return QString::number(hour) + u':' + minute + u':' + second;
    case 3: return QString::number(twelveHour) + u':' + minute;
    case 4: return QString::number(twelveHour) + u':' + minute + u':' + second;
    case 5: return QString::number(twelveHour) + u':' + minute + suffix;
    case 6: return QString::number(twelveHour) + u':' + minute + u':' + second + suffix;
    default: return QString();
    }
}

int twipsToPixels(int twips, int dpi)
{
    return static_cast<int>(qint64(twips) * dpi / TwipsPerInch);
}

// Cuts `text` to at most `room` characters without splitting a surrogate pair.
QString cutToRoom(const QString& text, qsizetype room)
{
    if (text.size() <= room)
        return text;
    if (room > 0 && text.at(room - 1).isHighSurrogate())
        --room;
    return text.left(room);
}

}  // namespace

ExtendedRTB::ExtendedRTB(QWidget* parent) : QTextEdit(parent), clock_(&Clock::system()) {}

ExtendedRTB::~ExtendedRTB() = default;

bool ExtendedRTB::SetTextLimit(int limit)
{
    textLimit_ = limit <= 0 ? MaxTextLimit : limit;
    return true;
}

WString ExtendedRTB::GetText() const
{
    return RichEdit::plainText(*document());
}

void ExtendedRTB::SetText(const QString& text)
{
    // A plain text takes the caret's format; the old text's first format (bold, a colour) must
    // not spread over the new one.
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
}

qsizetype ExtendedRTB::FindText(QStringView text, qsizetype from, qsizetype to, int flags) const
{
    return RichEdit(textCursor()).find(text, from, to, flags);
}

void ExtendedRTB::SetSel(qsizetype start, qsizetype end)
{
    RichEdit edit(textCursor());
    edit.select(start, end);
    setTextCursor(edit.cursor());
}

WString ExtendedRTB::GetSelText() const
{
    return RichEdit::selectedPlainText(textCursor());
}

void ExtendedRTB::ReplaceSel(const QString& text)
{
    RichEdit edit(textCursor());
    edit.replaceSelection(text);
    setTextCursor(edit.cursor());
}

bool ExtendedRTB::LoadFromFile(const QString& path, bool asRtf)
{
    QByteArray bytes;
    if (!AtomicFile::read(path, bytes))
        return false;
    if (!asRtf || !RtfReader::read(bytes, *document()))
        setPlainText(LineEnds::toWidget(Cp1252::decodeOutside(bytes)));
    return true;
}

bool ExtendedRTB::SaveToFile(const QString& path, bool asRtf, QString* error) const
{
    const QByteArray bytes = asRtf ? ToRtf() : Cp1252::encode(LineEnds::fromWidget(GetText()));
    return AtomicFile::write(path, bytes, error);
}

QByteArray ExtendedRTB::ToRtf() const
{
    return RtfWriter::write(*document());
}

unsigned ExtendedRTB::GetPrintFlags(unsigned flags) const
{
    if (textCursor().selectedText().isEmpty())
        return flags | PD_NOSELECTION;
    return (flags & ~PD_NOSELECTION) | PD_SELECTION;
}

bool ExtendedRTB::Print(QPrinter& printer, unsigned flags, QWidget* /*parent*/, bool wholeOnly, QString* fileFailure)
{
    if ((flags & PD_SELECTION) && !wholeOnly) {
        // The selection prints as plain text in black, as it would look in a fresh box.
        QTextDocument selection;
        selection.setDefaultFont(font());
        selection.setPlainText(RichEdit::selectedPlainText(textCursor()));
        return PrintDocument(selection, printer, margins_, {}, fileFailure);
    }
    return PrintDocument(*document(), printer, margins_, {}, fileFailure);
}

QRect ExtendedRTB::RenderRectTwips(QSize pixels, QSize dpi, const Margins& margins)
{
    if (dpi.width() <= 0 || dpi.height() <= 0)
        return QRect();
    const qint64 width = qint64(pixels.width()) * TwipsPerInch / dpi.width();
    const qint64 height = qint64(pixels.height()) * TwipsPerInch / dpi.height();
    // Windows-style rectangle: right and bottom are the first twips outside. Margins larger
    // than the page give an empty rectangle.
    const qint64 renderWidth = width - margins.right - margins.left;
    const qint64 renderHeight = height - margins.bottom - margins.top;
    return QRect(margins.left, margins.top, int(std::clamp<qint64>(renderWidth, 0, INT_MAX)),
                 int(std::clamp<qint64>(renderHeight, 0, INT_MAX)));
}

namespace {

// The printable area between the margins in printer pixels; empty when the margins leave no room.
QRect printArea(QPagedPaintDevice& printer, const ExtendedRTB::Margins& margins)
{
    const QSize dpi(printer.logicalDpiX(), printer.logicalDpiY());
    const QRect twips = ExtendedRTB::RenderRectTwips(QSize(printer.width(), printer.height()), dpi, margins);
    return QRect(QPoint(twipsToPixels(twips.left(), dpi.width()), twipsToPixels(twips.top(), dpi.height())),
                 QSize(twipsToPixels(twips.width(), dpi.width()), twipsToPixels(twips.height(), dpi.height())));
}

}  // namespace

bool ExtendedRTB::PrintDocument(const QTextDocument& document, QPrinter& printer, const Margins& margins,
                                const PageDone& pageDone, QString* fileFailure)
{
    // Margins larger than the page leave no room: no page could take a character.
    if (printArea(printer, margins).isEmpty())
        return false;
    return PrintIntoFile::Run(
        printer,
        [&](QPagedPaintDevice& device) {
            QPainter painter;
            if (!painter.begin(&device))
                return false;
            // The caller's document keeps its own layout: the printer's goes to a copy.
            const std::unique_ptr<QTextDocument> copy(document.clone());
            const bool printed = PrintPages(*copy, device, painter, margins, false, pageDone);
            const bool ended = painter.end();
            return printed && ended && !PrintIntoFile::DeviceFailed(device);
        },
        fileFailure);
}

namespace {

// A layout places text in 26.6 fixed-point numbers: positions from 2^25 pixels on wrap around,
// and the pages past them would print one garbled page.
constexpr qreal kLayoutHeightLimit = qreal(1 << 25) - 1;

// Whether every paragraph lies below the one before and the whole within the layout's range.
bool laidOutInRange(const QTextDocument& document)
{
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    qreal lastTop = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() < lastTop || rect.bottom() >= kLayoutHeightLimit)
            return false;
        lastTop = rect.top();
    }
    return layout->documentSize().height() < kLayoutHeightLimit;
}

}  // namespace

bool ExtendedRTB::HasPrintRoom(QPagedPaintDevice& printer, const Margins& margins)
{
    return !printArea(printer, margins).isEmpty();
}

int ExtendedRTB::LayOutForPrinter(QTextDocument& document, QPagedPaintDevice& printer, const Margins& margins)
{
    const QRect area = printArea(printer, margins);
    if (area.width() <= 0 || area.height() <= 0)
        return 0;
    // The layout is made before the page size is known, so making it lays out nothing, and the
    // page size set last lays the text out once on the printer's metrics: each margin, size or
    // device set on a layout that exists would lay the whole text out again.
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(0, 0));
    RichEdit::prepareForDevice(document, printer);
    if (PrintIntoFile::PrintsInGrey(printer))
        RichEdit::makeGrey(document);
    document.documentLayout()->setPaintDevice(&printer);
    document.setPageSize(area.size());
    if (!laidOutInRange(document))
        return 0;
    // The layout paginates, so the count is final and every page holds part of the text.
    return std::max(1, document.pageCount());
}

bool ExtendedRTB::PrintPages(QTextDocument& document, QPagedPaintDevice& printer, QPainter& painter, const Margins& margins,
                             bool newPageFirst, const PageDone& pageDone)
{
    const int pages = LayOutForPrinter(document, printer, margins);
    return pages > 0 && PrintLaidOutPages(document, pages, printer, painter, margins, newPageFirst, pageDone);
}

bool ExtendedRTB::PrintLaidOutPages(const QTextDocument& document, int pages, QPagedPaintDevice& printer, QPainter& painter,
                                    const Margins& margins, bool newPageFirst, const PageDone& pageDone)
{
    const QRect area = printArea(printer, margins);
    for (int page = 0; page < pages; ++page) {
        if ((page > 0 || newPageFirst) && !printer.newPage())
            return false;
        const QRectF pageRect(0, qreal(page) * area.height(), area.width(), area.height());
        painter.save();
        painter.translate(area.left(), area.top() - pageRect.top());
        painter.setClipRect(pageRect);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = pageRect;
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        // A file that refused a write takes no further page: the print stops at the first.
        if (PrintIntoFile::DeviceFailed(printer) || (pageDone && !pageDone(page + 1, pages)))
            return false;
    }
    return true;
}

WString ExtendedRTB::GetDateTimeString(int dateFormat, int timeFormat) const
{
    if (dateFormat == -1 && timeFormat == -1)
        return WString();
    const QDateTime now = clock_->localNow();
    if (timeFormat == -1)
        return dateText(now.date(), dateFormat);
    if (dateFormat == -1)
        return timeText(now.time(), timeFormat);
    return dateText(now.date(), dateFormat) + u' ' + timeText(now.time(), timeFormat);
}

qsizetype ExtendedRTB::roomForInput() const
{
    const QTextCursor cursor = textCursor();
    const qsizetype length = document()->characterCount() - 1;
    return textLimit_ - length + (cursor.selectionEnd() - cursor.selectionStart());
}

void ExtendedRTB::keyPressEvent(QKeyEvent* event)
{
    // Tab writes a tab in a box of several lines; Strg+Tab and Strg+Umschalt+Tab leave it, as in
    // every text box of the desktop, so the keyboard alone gets through the window.
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (control && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        (void)QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !shift);  // false at the window's end only
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool inserts = !isReadOnly() && !text.isEmpty() && (text.at(0).isPrint() || text == u"\r" || text == u"\t");
    if (inserts && text.size() > roomForInput()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ExtendedRTB::insertFromMimeData(const QMimeData* source)
{
    PasteFrom(source);
}

bool ExtendedRTB::canInsertFromMimeData(const QMimeData* source) const
{
    return !isReadOnly() && ClipboardContent::OffersText(source);
}

QString ExtendedRTB::pastedText(const QMimeData* source) const
{
    if (pasteForm_ == PasteForm::FormatTags) {
        QTextDocument pasted;
        if (RtfReader::read(ClipboardContent::Rtf(source), pasted))
            return MarkupWriter::Write(pasted);
    }
    return ClipboardContent::PlainText(source);
}

QString ExtendedRTB::typedForm(const QString& pasted) const
{
    if (singleLine_)
        return LineEnds::firstLineOf(pasted);
    // A box of one field, from which Tab moves on, takes no tab the user could not type either.
    return tabChangesFocus() ? LineEnds::typedForm(pasted) : pasted;
}

void ExtendedRTB::PasteFrom(const QMimeData* source)
{
    if (isReadOnly())
        return;
    const QString text = typedForm(pastedText(source));
    if (text.isEmpty())
        return;
    // Too long for the limit: as much as fits goes in, as the user would see it cut.
    const QString pasted = cutToRoom(text, std::max<qsizetype>(0, roomForInput()));
    QTextCursor cursor = textCursor();
    if (pasted.size() >= kLargePaste) {
        // Inserted as an edit, Qt lays such a text out at once (seconds per megabyte) and the
        // program stops answering; a text set anew is laid out bit by bit. So a paste this large
        // replaces the box's plain text and cannot be undone.
        const QString whole = GetText();
        const qsizetype caret = cursor.selectionStart() + pasted.size();
        SetText(whole.left(cursor.selectionStart()) + pasted + whole.mid(cursor.selectionEnd()));
        cursor.setPosition(int(caret));
    } else {
        // Plain text: the caret's format (a bold run it stands behind) does not spread over it.
        cursor.insertText(pasted, QTextCharFormat());
    }
    setTextCursor(cursor);
    ensureCursorVisible();
}
