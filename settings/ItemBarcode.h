#pragma once
// An item drawn as a barcode or QR code of its text: new keys beside the item's own, which the
// old program never reads (it prints the text, the right fallback).
//
//   <item>Barcode        QR, DATAMATRIX, CODE128, CODE39, EAN13 (or JAN), NW7 (or CODABAR);
//                        absent, empty or unknown: the item is text
//   <item>BarcodeWidth   the symbol's width in hundredths of an inch
//   <item>BarcodeHeight  its height; each absent or below 1 takes the kind's default

#include "platform/gdi/Barcode.h"
#include "platform/text/String.h"

#include <cstdint>

inline constexpr const char* kSuffixBarcode = "Barcode";
inline constexpr const char* kSuffixBarcodeWidth = "BarcodeWidth";
inline constexpr const char* kSuffixBarcodeHeight = "BarcodeHeight";

struct CItemBarcode {
    BarcodeKind kind = BarcodeKind::None;
    std::int16_t width = 0;  // hundredths of an inch
    std::int16_t height = 0; // hundredths of an inch
};

// The kind's size when the keys give none: 0.8 inch square for QR and Data Matrix codes; 1.5 by
// 0.5 inch for bars (EAN-13 at its nominal 0.33 mm module on 300 dpi printers).
CItemBarcode DefaultBarcodeSize(BarcodeKind kind);
CItemBarcode ReadItemBarcode(const CString& title, const CString& item);
