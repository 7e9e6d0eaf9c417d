#include "platform/text/CodePage.h"

#include "platform/text/QtText.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <cstdio>
#include <cstdlib>

namespace {
QString DecodeStrict(const char* data, int length, bool* ok) {
    QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(data, length));
    *ok = !decoder.hasError();
    return text;
}

// Character by character, so that each byte the converter cannot read becomes U+FFFD (the
// converter itself gives U+001A or drops an incomplete last character).
QString DecodeWithReplacement(const CString& bytes) {
    QString text;
    const int n = bytes.GetLength();
    for (int i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += QChar(b);
            ++i;
        } else if (b >= 0xA1 && b <= 0xDF) {
            text += QChar(0xFF61 + (b - 0xA1));
            ++i;
        } else if (IsCp932LeadByte(b) && i + 1 < n) {
            bool ok = false;
            const QString pair = DecodeStrict(bytes.c_str() + i, 2, &ok);
            if (ok && pair.size() == 1) {
                text += pair;
                i += 2;
            } else {
                text += QChar(0xFFFD);
                ++i;
            }
        } else {
            text += QChar(0xFFFD);
            ++i;
        }
    }
    return text;
}
} // namespace

QString ToQString(const CString& bytes) {
    bool ok = false;
    QString text = DecodeStrict(bytes.c_str(), bytes.GetLength(), &ok);
    return ok ? text : DecodeWithReplacement(bytes);
}

QChar Cp932Form(QChar c) {
    // Input methods and other programs' text give these in the code points of JIS X 0208's
    // common Unicode mapping; code page 932 has the same characters at its own code points.
    switch (c.unicode()) {
    case 0x301C:
        return QChar(0xFF5E); // wave dash as fullwidth tilde, 0x8160
    case 0x2212:
        return QChar(0xFF0D); // minus sign as fullwidth hyphen-minus, 0x817C
    case 0x2016:
        return QChar(0x2225); // double vertical line as parallel to, 0x8161
    case 0x2014:
        return QChar(0x2015); // em dash as horizontal bar, 0x815C
    case 0x00A2:
        return QChar(0xFFE0); // cent sign, 0x8191
    case 0x00A3:
        return QChar(0xFFE1); // pound sign, 0x8192
    case 0x00AC:
        return QChar(0xFFE2); // not sign, 0x81CA
    default:
        return c;
    }
}

QString ToCp932Forms(QString text) {
    for (QChar& c : text)
        c = Cp932Form(c);
    return text;
}

std::optional<CString> FromQString(const QString& text) {
    // The converter replaces what it cannot encode with '?', so a round trip tells whether every
    // character has a code page 932 form.
    const QString wanted = ToCp932Forms(text);
    QStringEncoder encoder("windows-31j", QStringEncoder::Flag::Stateless);
    const QByteArray encoded = encoder.encode(wanted);
    if (encoder.hasError())
        return std::nullopt;
    CString result(encoded.constData(), static_cast<int>(encoded.size()));
    if (ToQString(result) != wanted)
        return std::nullopt;
    return result;
}

QString FirstCharacterWithoutCp932Form(const QString& text) {
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString ch = text.mid(i, n);
        if (!FromQString(ch))
            return ch;
        i += n;
    }
    return {};
}

std::optional<CString> Utf8ToCp932(std::string_view utf8) {
    return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Cp932ToUtf8(const CString& bytes) {
    return ToQString(bytes).toStdString();
}

CString Sjis(std::string_view utf8) {
    auto converted = Utf8ToCp932(utf8);
    if (!converted) {
        std::fprintf(stderr, "literal without a code page 932 form: %.*s\n",
                     static_cast<int>(utf8.size()), utf8.data());
        std::abort();
    }
    return *converted;
}

CString CutOnCharBoundary(const CString& bytes, int limit) {
    if (bytes.GetLength() <= limit)
        return bytes;
    int end = 0;
    while (end < limit) {
        const int step = IsCp932LeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + step > limit)
            break;
        end += step;
    }
    return bytes.Left(end);
}
