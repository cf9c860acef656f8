/*
 * Reads a settings font description into its fields and writes fields back as a description, and
 * converts both ways to QFont. fromDescription keeps the text it read, so description() returns
 * that text and composedDescription builds a new one only for fonts made by fromQFont or by
 * default. Qualifiers are recognised by readQualifier, which the parse calls both to find where
 * the face ends and to apply each later qualifier.
 */
#include "platform/WFont.h"

#include "platform/ProfileNumbers.h"

#include <array>

namespace {

// Neither this weight nor 0 is written into a composed description, and the named weights below
// have no entry for it.
constexpr int kNormalWeight = 400;

struct WeightName {
    int weight;
    const char16_t* name;
};

constexpr std::array<WeightName, 8> kWeightNames{{{100, u"Thin"},
                                                  {200, u"ExtraLight"},
                                                  {300, u"Light"},
                                                  {500, u"Medium"},
                                                  {600, u"SemiBold"},
                                                  {700, u"Bold"},
                                                  {800, u"ExtraBold"},
                                                  {900, u"Heavy"}}};

// Empty text counts as no number; QChar::isDigit also accepts decimal digits outside ASCII.
bool isNumber(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// "Name=value" qualifiers; `name` includes the "=".
[[nodiscard]] bool readNumberQualifier(QStringView qualifier, QStringView name, int& value)
{
    // A case-insensitive prefix match is enough, and everything after the name goes to leadingInt.
    if (!qualifier.startsWith(name, Qt::CaseInsensitive))
        return false;
    value = ProfileNumbers::leadingInt(qualifier.mid(name.size()));
    return true;
}

}  // namespace

WFont WFont::fromDescription(const QString& description)
{
    WFont font;
    font.text_ = description;
    const QList<QStringView> parts = QStringView(description).split(u'.');
    qsizetype next = 0;
    // The split always yields at least one piece, so parts[0] exists even for an empty
    // description. Example: "12.Times New Roman.Bold.Italic" gives point size 12 and next = 1.
    if (isNumber(parts[0]))
        font.pointSize_ = ProfileNumbers::leadingInt(parts[next++]);
    // The face runs up to the first qualifier, so a face holding a point stays whole.
    QStringList face;
    // The qualifier that stops this loop has already been applied by the condition call, and next
    // still points at it, so the loop below reads it a second time to the same effect. In the
    // example, "Bold" stops the face at "Times New Roman".
    for (; next < parts.size() && !font.readQualifier(parts[next]); ++next)
        face.append(parts[next].toString());
    font.face_ = face.join(u'.');
    // An unknown qualifier after the face is skipped; the kept description still writes it back.
    for (; next < parts.size(); ++next)
        (void)font.readQualifier(parts[next]);
    return font;
}

bool WFont::readQualifier(QStringView qualifier)
{
    for (const WeightName& named : kWeightNames) {
        if (qualifier.compare(QStringView(named.name), Qt::CaseInsensitive) == 0) {
            weight_ = named.weight;
            return true;
        }
    }
    // Each name maps to the bool member it sets, so one loop serves all three switches.
    const std::pair<const char16_t*, bool WFont::*> switches[] = {
        {u"Italic", &WFont::italic_}, {u"Underline", &WFont::underline_}, {u"Strikeout", &WFont::strikeout_}};
    for (const auto& [name, member] : switches) {
        if (qualifier.compare(QStringView(name), Qt::CaseInsensitive) == 0) {
            this->*member = true;
            return true;
        }
    }
    // "Width =" with a blank is checked as well as "Width=", and both set width_;
    // composedDescription writes the form with the blank. Named weights are tested first, so
    // "Bold" gives 700, while "Weight=650" keeps the number.
    return readNumberQualifier(qualifier, u"Height=", height_) || readNumberQualifier(qualifier, u"Width =", width_)
           || readNumberQualifier(qualifier, u"Width=", width_) || readNumberQualifier(qualifier, u"Weight=", weight_)
           || readNumberQualifier(qualifier, u"CharSet=", charSet_);
}

WFont WFont::fromQFont(const QFont& qfont)
{
    WFont font;
    font.face_ = qfont.family();
    // A font sized in pixels reports a point size of -1, so it takes the branch below and stores
    // its pixel size as a negative height.
    font.pointSize_ = qRound(qfont.pointSizeF());
    if (font.pointSize_ <= 0)
        font.height_ = -qfont.pixelSize();  // a negative height is the character height in pixels
    font.weight_ = qfont.weight();
    font.italic_ = qfont.italic();
    font.underline_ = qfont.underline();
    font.strikeout_ = qfont.strikeOut();
    return font;
}

QString WFont::description() const
{
    return text_.isNull() ? composedDescription() : text_;
}

// Example: face Arial, point size 12, weight 700, italic gives "12.Arial.Bold.Italic". Height is
// written only when there is no point size, and a weight without a name is written as ".Weight=n".
QString WFont::composedDescription() const
{
    if (face_.isEmpty())
        return QString();
    QString text;
    if (pointSize_ > 0)
        text = QString::number(pointSize_) + u'.';
    text += face_;
    if (pointSize_ <= 0 && height_ != 0)
        text += QStringLiteral(".Height=%1").arg(height_);
    if (width_ != 0)
        text += QStringLiteral(".Width =%1").arg(width_);
    if (weight_ != kNormalWeight && weight_ != 0) {
        const auto named = std::find_if(kWeightNames.begin(), kWeightNames.end(),
                                        [this](const WeightName& w) { return w.weight == weight_; });
        text += named != kWeightNames.end() ? u'.' + QString::fromUtf16(named->name)
                                            : QStringLiteral(".Weight=%1").arg(weight_);
    }
    if (italic_)
        text += QStringLiteral(".Italic");
    if (underline_)
        text += QStringLiteral(".Underline");
    if (strikeout_)
        text += QStringLiteral(".Strikeout");
    if (charSet_ != 0)
        text += QStringLiteral(".CharSet=%1").arg(charSet_);
    return text;
}

QFont WFont::toQFont() const
{
    QFont font(face_);
    if (pointSize_ > 0)
        font.setPointSize(pointSize_);
    else if (height_ != 0)
        font.setPixelSize(std::abs(height_));
    if (weight_ > 0)
        font.setWeight(QFont::Weight(std::clamp(weight_, 1, 1000)));
    font.setItalic(italic_);
    font.setUnderline(underline_);
    font.setStrikeOut(strikeout_);
    return font;
}
