#include "mainwindow/AutomaticTitle.h"

#include "platform/TextRules.h"

namespace {

struct TagPair {
    const char16_t* opening;
    const char16_t* closing;
};
constexpr TagPair kStyleTags[] = {{u"<k>", u"</k>"}, {u"<f>", u"</f>"}, {u"<d>", u"</d>"},
                                  {u"<u>", u"</u>"}, {u"<l>", u"</l>"}, {u"<c>", u"</c>"}};

// A title longer than this is cut at a blank.
constexpr qsizetype kLongestWhole = 97;
// A line break before this position ends the title there.
constexpr qsizetype kEarlyBreak = 100;

}  // namespace

WString AutomaticTitle::WithoutStyleTags(WString text)
{
    for (const TagPair& tags : kStyleTags) {
        const QStringView opening(tags.opening);
        const QStringView closing(tags.closing);
        for (qsizetype at = TextRules::findFoldingAZ(text, opening); at >= 0;
             at = TextRules::findFoldingAZ(text, opening, at)) {
            text.remove(at, opening.size());
            const qsizetype end = TextRules::findFoldingAZ(text, closing, at);
            if (end >= 0)
                text.remove(end, closing.size());
        }
    }
    return text;
}

WString AutomaticTitle::FromText(const WString& text)
{
    const WString plain = WithoutStyleTags(text);
    const qsizetype lineEnd = plain.indexOf(u'\r');
    if (lineEnd >= 0 && lineEnd < kEarlyBreak)
        return plain.left(lineEnd);
    if (plain.size() <= kLongestWhole)
        return plain;
    qsizetype cut = kLongestWhole;
    for (qsizetype at = kLongestWhole; at >= 2; --at) {
        if (plain.at(at) == u' ') {
            cut = at;
            break;
        }
    }
    WString title = plain.left(cut);
    // Only a text that goes on in further lines is marked as cut.
    if (lineEnd >= 0 || plain.contains(u'\n'))
        title += QStringLiteral("...");
    return title;
}
