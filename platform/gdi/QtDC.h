#pragma once
// Platform-private: a CDC that paints with a QPainter on any paint device (window, image, PDF,
// SVG, printer). The painter belongs to the caller and must stay active while the CDC is used.
//
// dpiX and dpiY are the resolution of the painter's coordinate system as the CDC finds it: one
// painter unit is one device pixel of the surface. A caller that scales the painter (a preview
// showing a printer page small) passes the printer's resolution and lets the transform shrink
// everything; thin pens stay one screen pixel wide (they are cosmetic).
//
// Each operation sets the painter's pen and the antialiasing hint it needs; text leaves the
// painter's font alone (it draws laid-out glyph runs). Fonts come from a process-wide cache keyed
// by LOGFONT and scale (see QtFont.h), so CFont holds nothing of Qt and creating and deleting a
// font per text item costs nothing here. lfOrientation is ignored, as the old platform ignored
// it: the escapement alone turns the text.

#include "platform/gdi/QtTextDC.h"
#include "platform/gdi/RepeatedLines.h"

#include <QList>
#include <QStringView>

class QColor;
class QPainter;
class QPointF;
class QRectF;
class CInkMap;
struct QtFontEntry;
struct ShapedText;

class CQtDC : public CQtTextDC {
public:
    CQtDC(QPainter* painter, int dpiX, int dpiY, bool printing);
    ~CQtDC() override;

    QPainter* Painter() const { return m_painter; }

    // The surface is a fresh page of white paper (a printer page, a PDF or PNG page): it keeps
    // in `ink` (blank, owned by the caller, alive while the surface is) where it has drawn so
    // far and leaves out the white fills of opaque text that would cover nothing.
    void StartOnBlankPaper(CInkMap& ink);
    // A picture of a printer's page (print preview) that is drawn from the printable area's
    // corner: where that corner lies on the paper, in device pixels, as a printer reports it.
    void SetPaperOffset(CPoint devicePixels) { m_paperOffset = devicePixels; }

protected:
    void DoLine(CPoint from, CPoint to) override;
    void DoText(int x, int y, const CString& text) override;
    void DoBarcode(const BarcodeDrawing& drawing) override;
    void DoPicture(const PictureDrawing& drawing) override;
    bool DoDeviceClip(double& left, double& top, double& right, double& bottom) const override;
    CPoint DoPhysicalOffset() const override;

private:
    // Notes ink drawn within box (painter coordinates) on a blank-paper page.
    void MarkInk(const QRectF& box);
    void DrawGlyphs(const QtFontEntry& font, const ShapedText& shaped, QPointF topLeft,
                    const QColor& colour);

    QPainter* m_painter;
    QList<QList<QStringView>> m_spelling; // of the text being drawn in a PDF (GlyphSpelling.h)
    CInkMap* m_ink = nullptr;
    CRepeatedLines m_lines; // drawn since the last text, code or picture
    CPoint m_paperOffset;
};
