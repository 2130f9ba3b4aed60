#include "core/utils/Validation.h"

#include <QJSEngine>

namespace {

constexpr int minPasswordLength = 6;

// The address pattern was written for a JavaScript-style engine. PCRE2 differs
// in three ways that matter here, so they are spelt out:
// - \s is ASCII-only without UCP, and UCP adds U+0085 and U+180E but not U+FEFF;
//   the class below is exactly ECMAScript's WhiteSpace + LineTerminator.
// - "." also matches \r, U+2028 and U+2029 in PCRE2; ECMAScript's does not.
// - "$" also matches before a final newline in PCRE2; \z does not.
#define QV_JS_SPACE "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}"
#define QV_JS_DOT "[^\\n\\r\\x{2028}\\x{2029}]"
#define QV_LOCAL_CHAR "[^<>()\\[\\]\\\\.,;:" QV_JS_SPACE "@\"]"

const char *const emailPattern =
    "^((" QV_LOCAL_CHAR "+(\\." QV_LOCAL_CHAR "+)*)|(\"" QV_JS_DOT "+\"))"
    "@((\\[[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\])|(([a-zA-Z\\-0-9]+\\.)+[a-zA-Z]{2,}))\\z";

bool isWhiteSpace(char16_t c)
{
    switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20:
    case 0x85: case 0xA0: case 0x1680: case 0x2028: case 0x2029:
    case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}

// A lone surrogate makes the text invalid UTF-16, which PCRE2 refuses to match.
// A JavaScript-style engine sees it as one ordinary code unit; U+FFFD falls in
// exactly the same classes of the pattern, so it stands in for it.
QString withoutLoneSurrogates(const QString &text)
{
    QString out = text;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

} // namespace

Validation *Validation::create(QQmlEngine *, QJSEngine *)
{
    static Validation *validation = new Validation;
    QJSEngine::setObjectOwnership(validation, QJSEngine::CppOwnership);
    return validation;
}

QString Validation::defaultValidation(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("This field is required");
    return {};
}

QString Validation::emailValidation(const QString &value)
{
    const QString trimmed = trimWhiteSpace(value);
    if (trimmed.isEmpty())
        return QStringLiteral("enter mail");
    if (!matchesEmail(trimmed))
        return QStringLiteral("enter valid mail");
    return {};
}

QString Validation::passwordValidation(const QString &value)
{
    if (value.size() < minPasswordLength)
        return QStringLiteral("password lenght");
    return {};
}

QString Validation::confirmPasswordValidation(const QString &password, const QString &value)
{
    // The confirmation field also reports a short password, even when both agree.
    if (password.size() < minPasswordLength)
        return QStringLiteral("password lenght");
    if (value != password)
        return QStringLiteral("password dosent match");
    return {};
}

const QRegularExpression &Validation::emailReg()
{
    static const QRegularExpression reg(QString::fromUtf8(emailPattern));
    return reg;
}

QString Validation::orderNameValidation(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("Please enter your name") : QString();
}

QString Validation::orderEmailValidation(const QString &value)
{
    // Only the start has to look like an address; anything may follow it.
    static const QRegularExpression start(QStringLiteral("^[^@]+@[^@]+\\.[^@]+"));
    if (value.isEmpty())
        return QStringLiteral("Please enter your email");
    if (!start.match(value).hasMatch())
        return QStringLiteral("Please enter a valid email address");
    return {};
}

QString Validation::orderPhoneValidation(const QString &value)
{
    // ASCII digits only (\d would take the digits of other scripts), and the
    // whole text: "$" alone would let a final line break through.
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{10,15}")));
    if (value.isEmpty())
        return QStringLiteral("Please enter your phone number");
    if (!digits.match(value).hasMatch())
        return QStringLiteral("Please enter a valid phone number");
    return {};
}

bool Validation::matchesEmail(const QString &text)
{
    return emailReg().match(withoutLoneSurrogates(text)).hasMatch();
}

QString Validation::trimWhiteSpace(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhiteSpace(text.at(begin).unicode()))
        ++begin;
    while (end > begin && isWhiteSpace(text.at(end - 1).unicode()))
        --end;
    return text.mid(begin, end - begin);
}
