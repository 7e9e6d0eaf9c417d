#pragma once
// Platform-private: a CDC that writes one SVG page itself. Lines are paths; a text is each of its
// glyphs' outline, written once per file under <defs> and placed with <use> wherever it recurs,
// with the text itself laid over it, transparent, so that the file stays searchable and
// selectable. The toolkit's SVG writer put every glyph of every text out as its own path, half a
// megabyte for a sheet of labels.
//
// It measures, lays out and places text with the same fonts and rules as the painter surface
// (QtTextDC.h, TextPlacement.h) and draws where that surface draws at the page's resolution: one
// SVG unit is one device pixel.

#include "platform/gdi/QtTextDC.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class CInkMap;
struct QtFontEntry;
struct ShapedText;
class QRawFont;

class CSvgDC : public CQtTextDC {
public:
    CSvgDC(int dpi, bool printing);
    ~CSvgDC() override;

    // The page in hundredths of an inch: what drawing can reach (without it, no bound).
    void SetPageSize(int widthHundredths, int heightHundredths);

    // The whole document of the page drawn so far: width and height in hundredths of an inch.
    QByteArray Document(int widthHundredths, int heightHundredths, const QString& title) const;

protected:
    void DoLine(CPoint from, CPoint to) override;
    void DoText(int x, int y, const CString& text) override;
    void DoBarcode(const BarcodeDrawing& drawing) override;
    void DoPicture(const PictureDrawing& drawing) override;
    bool DoDeviceClip(double& left, double& top, double& right, double& bottom) const override;

private:
    // The id of a glyph's outline in <defs>, added on its first use; empty for a glyph without
    // an outline.
    QByteArray GlyphId(const QString& fontKey, const QRawFont& font, quint32 glyph);
    // The colour as SVG writes it ("#rrggbb").
    static QByteArray Colour(COLORREF colour);
    // What tells a glyph of this font from the same glyph number of another, as a key's start.
    static QString FontKey(const QRawFont& font);

    QByteArray m_body;
    QByteArray m_defs;
    QHash<QString, QByteArray> m_glyphIds; // font and glyph -> id
    std::unique_ptr<CInkMap> m_ink;
    double m_pageWidth = -1; // device pixels; negative: no page size given
    double m_pageHeight = -1;
};
