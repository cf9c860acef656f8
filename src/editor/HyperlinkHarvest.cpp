/*
 * Finds addresses in a text by searching for each prefix in turn, ignoring letter case, and
 * cutting each hit at the nearest delimiter. Find collects the new ones into a ";"-list, checking
 * both what it has found already and the lists passed in.
 */
#include "editor/HyperlinkHarvest.h"

#include "platform/TextRules.h"

namespace {

// An address shorter than this, counted from its prefix, is taken for a stray prefix.
constexpr qsizetype kMinimumLength = 10;

qsizetype addressEnd(const QString& text, qsizetype start)
{
    // The search starts one past the prefix's first character. With no delimiter, the address runs
    // to the end of the text.
    qsizetype end = text.size();
    for (QChar delimiter : {QChar(u'\n'), QChar(u'\r'), QChar(u' '), QChar(u'>'), QChar(u'"')}) {
        const qsizetype at = text.indexOf(delimiter, start + 1);
        if (at >= 0)
            end = std::min(end, at);
    }
    return end;
}

}  // namespace

const WArray<WString>& HyperlinkHarvest::Prefixes()
{
    static const WArray<WString> prefixes{u"http://",   u"ftp://",   u"mailto:", u"news:",
                                          u"telnet://", u"Outlook:", u"https://"};
    return prefixes;
}

bool HyperlinkHarvest::HoldsHyperlink(QStringView text)
{
    for (const WString& prefix : Prefixes())
        if (TextRules::findFoldingAZ(text, prefix) >= 0)
            return true;
    return false;
}

bool HyperlinkHarvest::IsInItemList(const WString& list, const WString& item)
{
    return list.Split(u";").contains(item);
}

WString HyperlinkHarvest::Find(const QString& text, const WArray<WString>& known)
{
    WString found;
    for (const WString& prefix : Prefixes()) {
        qsizetype from = 0;
        for (qsizetype at = TextRules::findFoldingAZ(text, prefix, from); at >= 0;
             at = TextRules::findFoldingAZ(text, prefix, from)) {
            const qsizetype end = addressEnd(text, at);
            // Moving `from` to the address end means no hit inside an address already taken is
            // looked at again, and a short hit is stepped over.
            from = end;
            // For "news: x", the hit is at 0 and the blank at 5, so the length is 5, below 10, and
            // it is skipped.
            if (end - at < kMinimumLength)
                continue;
            const WString address = text.mid(at, end - at);
            // The list is checked against the addresses found so far and against every known list,
            // so an address is added only once.
            bool isNew = !IsInItemList(found, address);
            for (const WString& list : known)
                isNew = isNew && !IsInItemList(list, address);
            // An address holding the separator is quoted, so the list splits back into it.
            if (isNew)
                found += u';' + (address.contains(u';') ? WString(u'"' + address + u'"') : address);
        }
    }
    return found;
}
