#pragma once
// Barcodes and QR codes: a text encoded by libzint as a grid of dark and light modules, which a
// surface draws with CDC::DrawBarcode. Qt-free, like every public header of the platform.
//
// Texts are code page 932, as every text of the program; the matrix symbols take them in their
// Unicode form (QR codes put Japanese in their kanji mode). A text the symbology cannot carry is
// refused with the reason, never encoded as something else:
//   EAN13 (JAN)  12 digits (the check digit is added) or 13 with the right check digit
//   CODE39       digits, capitals, space and - . $ / + %
//   CODE128      ASCII
//   NW7          digits and - $ : / . +, between start and stop letters A to D; a text
//                without them is framed with A...A, as Japanese scanners expect
//   QR, DATAMATRIX  any text

#include "platform/text/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BarcodeKind { None, Qr, DataMatrix, Code128, Code39, Ean13, Nw7 };

// The kind a stored name stands for (QR, DATAMATRIX, CODE128, CODE39, EAN13 or JAN, NW7 or
// CODABAR; ASCII case ignored); None for an empty or unknown name.
BarcodeKind BarcodeKindFromName(std::string_view name);
// The stored name of a kind ("" for None).
const char* BarcodeKindName(BarcodeKind kind);
// Two-dimensional symbols are square modules; linear ones are bars as tall as the symbol.
constexpr bool IsMatrixBarcode(BarcodeKind kind) {
    return kind == BarcodeKind::Qr || kind == BarcodeKind::DataMatrix;
}

struct CBarcodeSymbol {
    BarcodeKind kind = BarcodeKind::None;
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> dark; // rows x columns, row by row, 1 for a dark module
    bool Dark(int row, int column) const {
        return dark[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                    static_cast<std::size_t>(column)] != 0;
    }
};

struct BarcodeResult {
    std::optional<CBarcodeSymbol> symbol;
    std::string error; // English, when refused
};

BarcodeResult EncodeBarcode(BarcodeKind kind, const CString& text);
