/*
 * Turns a text into a grid of dark and light modules with libzint, and maps barcode kinds to their
 * stored names and back through one table. EncodeBarcode first has Prepare check the text and
 * settle the bytes, symbology and input mode; an error there ends the call before libzint is used.
 * After a successful encoding, libzint's packed rows are unpacked to one byte per module, so the
 * result does not depend on the libzint symbol, which is freed on return.
 */
#include "platform/gdi/Barcode.h"

#include "platform/text/CodePage.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {
struct KindRow {
    BarcodeKind kind;
    const char* name;
    // Empty when there is no second name, never null, since the look-up reads its first character.
    const char* alias;
};
constexpr KindRow kKinds[] = {
    {BarcodeKind::Qr, "QR", "QRCODE"},     {BarcodeKind::DataMatrix, "DATAMATRIX", "DM"},
    {BarcodeKind::Code128, "CODE128", ""}, {BarcodeKind::Code39, "CODE39", ""},
    {BarcodeKind::Ean13, "EAN13", "JAN"},  {BarcodeKind::Nw7, "NW7", "CODABAR"},
};

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// True for an empty text too, so callers must test for emptiness themselves.
bool AllOf(const std::string& s, std::string_view allowed) {
    return std::all_of(s.begin(), s.end(),
                       [&](char c) { return allowed.find(c) != std::string_view::npos; });
}

constexpr std::string_view kDigits = "0123456789";

// What libzint is given: the text checked for the symbology, or an error.
struct Input {
    std::string bytes;
    int symbology = 0;
    int inputMode = DATA_MODE;
    // Decides alone whether the text was refused: the other fields may already be filled when it
    // is set.
    std::string error;
};

Input Prepare(BarcodeKind kind, const CString& text) {
    const std::string& s = text.bytes();
    Input in;
    if (s.empty()) {
        in.error = "the text is empty";
        return in;
    }
    switch (kind) {
    case BarcodeKind::Qr:
    case BarcodeKind::DataMatrix: {
        in.symbology = kind == BarcodeKind::Qr ? BARCODE_QRCODE : BARCODE_DATAMATRIX;
        // Tells libzint that the bytes are UTF-8; the linear kinds keep DATA_MODE.
        in.inputMode = UNICODE_MODE;
        in.bytes = Cp932ToUtf8(text);
        // These three bytes are U+FFFD, the replacement character, taken here as the mark of a
        // failed conversion.
        if (in.bytes.find("\xEF\xBF\xBD") != std::string::npos)
            in.error = "the text holds bytes that are not code page 932";
        return in;
    }
    case BarcodeKind::Code128:
        in.symbology = BARCODE_CODE128;
        // The first test refuses NUL, the second refuses bytes from 0x80 up even where char is
        // unsigned.
        if (!std::all_of(s.begin(), s.end(), [](char c) { return c > 0 && (c & 0x80) == 0; }))
            in.error = "CODE128 takes ASCII characters only";
        in.bytes = s;
        return in;
    case BarcodeKind::Code39:
        in.symbology = BARCODE_CODE39;
        if (!AllOf(s, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ -.$/+%"))
            in.error = "CODE39 takes digits, capital letters, space and - . $ / + % only";
        in.bytes = s;
        return in;
    case BarcodeKind::Ean13:
        in.symbology = BARCODE_EANX;
        // Only digits and length are tested here; a thirteenth digit goes to libzint as it is.
        if (!AllOf(s, kDigits) || (s.size() != 12 && s.size() != 13))
            in.error = "EAN13 takes 12 digits, or 13 with the check digit";
        in.bytes = s;
        return in;
    case BarcodeKind::Nw7: {
        in.symbology = BARCODE_CODABAR;
        const std::string u = Upper(s);
        auto isStartStop = [](char c) { return c >= 'A' && c <= 'D'; };
        std::string body = u;
        // Two characters at least, so that one letter cannot be both start and stop. "a12b" is
        // framed and sent as "A12B"; "12" is sent as "A12A"; "A12" is not framed, so its A fails
        // the check of the body.
        const bool framed = u.size() >= 2 && isStartStop(u.front()) && isStartStop(u.back());
        if (framed)
            body = u.substr(1, u.size() - 2);
        if (body.empty() || !AllOf(body, "0123456789-$:/.+"))
            in.error = "NW7 takes digits and - $ : / . + between start and stop letters A to D";
        in.bytes = framed ? u : "A" + u + "A";
        return in;
    }
    case BarcodeKind::None:
        break;
    }
    in.error = "no symbology";
    return in;
}

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
} // namespace

BarcodeKind BarcodeKindFromName(std::string_view name) {
    const std::string u = Upper(name);
    // Without the test for an empty alias, an empty name would match CODE128.
    for (const KindRow& row : kKinds)
        if (u == row.name || (*row.alias != '\0' && u == row.alias))
            return row.kind;
    return BarcodeKind::None;
}

const char* BarcodeKindName(BarcodeKind kind) {
    for (const KindRow& row : kKinds)
        if (row.kind == kind)
            return row.name;
    return "";
}

// Sets either the symbol or the error, never both.
BarcodeResult EncodeBarcode(BarcodeKind kind, const CString& text) {
    BarcodeResult result;
    const Input in = Prepare(kind, text);
    if (!in.error.empty()) {
        result.error = in.error;
        return result;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = "out of memory";
        return result;
    }
    symbol->symbology = in.symbology;
    symbol->input_mode = in.inputMode;
    symbol->show_hrt = 0;
    const int status =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(in.bytes.data()),
                        static_cast<int>(in.bytes.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol made with them is kept.
    if (status >= ZINT_ERROR) {
        result.error = symbol->errtxt[0] != '\0' ? symbol->errtxt : "libzint refused the text";
        return result;
    }
    CBarcodeSymbol out;
    out.kind = kind;
    out.columns = symbol->width;
    out.rows = symbol->rows;
    // Bounds what the loops read from encoded_data: 144 bytes of eight modules make 1152 columns,
    // by 200 rows.
    if (out.columns <= 0 || out.rows <= 0 || out.columns > 144 * 8 || out.rows > 200) {
        result.error = "libzint gave no symbol";
        return result;
    }
    out.dark.resize(static_cast<std::size_t>(out.columns) * static_cast<std::size_t>(out.rows));
    // Modules are packed eight to a byte, lowest bit first: column 10 is bit 2 of byte 1.
    for (int r = 0; r < out.rows; ++r)
        for (int c = 0; c < out.columns; ++c)
            out.dark[static_cast<std::size_t>(r) * static_cast<std::size_t>(out.columns) +
                     static_cast<std::size_t>(c)] =
                (symbol->encoded_data[r][c >> 3] >> (c & 7)) & 1;
    result.symbol = std::move(out);
    return result;
}
