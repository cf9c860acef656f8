#pragma once

#include "platform/WString.h"

#include <QRect>
#include <QTextEdit>

#include <functional>

class Clock;
class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QTextDocument;

// The rich text box of every window: visible text fields, previews and hidden text engines.
// Adds printing with its own page margins, the print dialog's selection choice, a text limit
// and German date and time texts to QTextEdit.
//
// Text goes in and out with LF line ends (the widget form); LineEnds converts at the boundary.
class ExtendedRTB : public QTextEdit
{
    Q_OBJECT
    // Set by the templates for a box of one line (the entry's title).
    Q_PROPERTY(bool singleLine READ IsSingleLine WRITE SetSingleLine)

public:
    // What a paste inserts: always plain text, and in the entry's text box, when the user keeps
    // the clipboard's formatting, RTF's formatting as the entry's format tags.
    enum class PasteForm {
        PlainText,
        FormatTags
    };

    // Page margins in twips (1/1440 inch).
    struct Margins {
        qint32 left = 720;
        qint32 top = 720;
        qint32 right = 720;
        qint32 bottom = 720;
        bool operator==(const Margins&) const = default;
    };

    // The print dialog's flag bits this box reads and writes.
    static constexpr unsigned PD_SELECTION = 0x1;
    static constexpr unsigned PD_NOSELECTION = 0x4;
    // The largest text limit, which a limit of 0 stands for.
    static constexpr int MaxTextLimit = 1 << 24;

    explicit ExtendedRTB(QWidget* parent = nullptr);
    ~ExtendedRTB() override;

    // Every paste (keys, menus, drops) goes through PasteFrom; any clipboard state is safe,
    // null, empty or with its owner gone.
    void SetPasteForm(PasteForm form) { pasteForm_ = form; }
    // A one-line box takes the first line with text of a paste, as every one-line box does
    // (LineEnds::firstLineOf). A box from which Tab moves on (setTabChangesFocus) takes a pasted
    // tab as a blank (LineEnds::typedForm).
    void SetSingleLine(bool on) { singleLine_ = on; }
    bool IsSingleLine() const { return singleLine_; }
    PasteForm GetPasteForm() const { return pasteForm_; }
    // Pastes `source` in place of the selection as the user's paste does, within the text limit
    // and undoable; nothing happens when it holds no text.
    void PasteFrom(const QMimeData* source);

    // Limits what the user can type or paste; text set by the program is never cut.
    bool SetTextLimit(int limit);
    int GetTextLimit() const { return textLimit_; }

    // The whole text as plain text, however long.
    WString GetText() const;
    // Replaces the whole content with plain text.
    void SetText(const QString& text);

    // The rich-edit operations on the box's own text and selection (see RichEdit).
    [[nodiscard]] qsizetype FindText(QStringView text, qsizetype from, qsizetype to = -1, int flags = 0) const;
    void SetSel(qsizetype start, qsizetype end);
    WString GetSelText() const;
    void ReplaceSel(const QString& text);

    // Loads a file as RTF, or as outside plain text (UTF-8 when valid, else Windows-1252).
    // A file that holds no RTF is shown as plain text. False when it cannot be read.
    [[nodiscard]] bool LoadFromFile(const QString& path, bool asRtf);
    // The whole text as RTF, or as Windows-1252 plain text with CR LF, written through a
    // temporary file. False, with a reason in `error`, when the file could not be written.
    [[nodiscard]] bool SaveToFile(const QString& path, bool asRtf, QString* error = nullptr) const;
    [[nodiscard]] QByteArray ToRtf() const;

    Margins GetMargins() const { return margins_; }
    void SetMargins(const Margins& margins) { margins_ = margins; }

    // The print dialog's flags adjusted to the selection: PD_SELECTION with text selected,
    // PD_NOSELECTION without; other bits pass unchanged.
    [[nodiscard]] unsigned GetPrintFlags(unsigned flags) const;

    // Prints the whole text, or with PD_SELECTION and !wholeOnly the selected text as plain
    // text in this box's font. False when the printer failed, nothing fits between the margins or
    // a print into a file did not reach it (then with the user's text in `fileFailure`, see
    // PrintIntoFile). `parent` is kept for callers that pass their window; the copy needs none.
    [[nodiscard]] bool Print(QPrinter& printer, unsigned flags, QWidget* parent, bool wholeOnly,
                             QString* fileFailure = nullptr);

    // Told after each printed page (1-based) of the document's `pages`; false stops the printing
    // before the next page, and the print then returns false.
    using PageDone = std::function<bool(int page, int pages)>;
    // Prints a document page by page within `margins`, on any thread: the document is laid
    // out as a copy, so the caller's document and its layout stay untouched. A print into a file
    // goes through PrintIntoFile; `fileFailure` as there.
    [[nodiscard]] static bool PrintDocument(const QTextDocument& document, QPrinter& printer, const Margins& margins,
                                            const PageDone& pageDone = {}, QString* fileFailure = nullptr);
    // The same into a print run that `painter` has begun on `printer`, so several documents
    // make one job; with `newPageFirst` the document starts on a new page. The document itself
    // is laid out for the printer (its margin and page size change): a copy would cost a
    // second document and its layouts. False, printing nothing, when it does not fit (see
    // LayOutForPrinter).
    [[nodiscard]] static bool PrintPages(QTextDocument& document, QPagedPaintDevice& printer, QPainter& painter,
                                         const Margins& margins, bool newPageFirst, const PageDone& pageDone = {});
    // Whether `margins` leave room on the printer's page.
    [[nodiscard]] static bool HasPrintRoom(QPagedPaintDevice& printer, const Margins& margins);
    // Lays `document` out for `printer` within `margins`, once: its page count, or 0 when the
    // margins leave no room or the text is taller than one layout can place (some 2,600 pages
    // at 1200 dots per inch); such a text is printed in parts.
    [[nodiscard]] static int LayOutForPrinter(QTextDocument& document, QPagedPaintDevice& printer, const Margins& margins);
    // Prints the `pages` of a document laid out by LayOutForPrinter, as PrintPages does.
    [[nodiscard]] static bool PrintLaidOutPages(const QTextDocument& document, int pages, QPagedPaintDevice& printer,
                                                QPainter& painter, const Margins& margins, bool newPageFirst,
                                                const PageDone& pageDone = {});

    // The render rectangle in twips for a printable area of `pixels` at `dpi` dots per inch.
    [[nodiscard]] static QRect RenderRectTwips(QSize pixels, QSize dpi, const Margins& margins);

    // The current local date and/or time as German text; -1 leaves that part out.
    WString GetDateTimeString(int dateFormat, int timeFormat) const;
    // Tests inject their own clock; the clock must outlive the box.
    void SetClock(const Clock& clock) { clock_ = &clock; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;

private:
    // Characters the user may still add when the selection is replaced.
    qsizetype roomForInput() const;
    // The text a paste of `source` inserts in this box's paste form.
    QString pastedText(const QMimeData* source) const;
    // What this box takes of a pasted text: what the user could type into it.
    QString typedForm(const QString& pasted) const;

    Margins margins_;
    int textLimit_ = MaxTextLimit;
    PasteForm pasteForm_ = PasteForm::PlainText;
    bool singleLine_ = false;
    const Clock* clock_;
};
