#pragma once
// A surface that keeps every drawing operation with the state it ran in, in logical units, for
// tests. It measures text with a simple fixed metric: every byte is half the font's character
// height wide, and a line is the character height tall (see Measure below).

#include "platform/gdi/DC.h"

#include <cstdint>
#include <vector>

struct RecordedOp {
    enum class Kind { Line, Text, Barcode, Picture };
    Kind kind = Kind::Line;
    CPoint from; // line start, or the text's point
    CPoint to;   // line end
    CString text;
    int mapMode = MM_TEXT;
    int penStyle = PS_SOLID;
    int penWidth = 0;
    COLORREF penColor = 0;
    LOGFONT font{};
    bool uprightDigits = false; // the font's wish beyond the LOGFONT (GdiObject.h)
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = OPAQUE;
    // A barcode: from and to are the corners of the symbol drawn (logical), textColor its
    // colour; its modules as the surface got them, and the device pixels of one module.
    int barcodeColumns = 0;
    int barcodeRows = 0;
    std::vector<std::uint8_t> barcodeModules;
    int barcodeModulePixels = 0;
    // A picture: from is its point, to its width and height (logical).
    bool pictureIsVector = false;
};

class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(bool printing = false, int dpi = 100) : CDC(dpi, dpi, printing) {}

    const std::vector<RecordedOp>& Ops() const { return m_ops; }
    std::vector<RecordedOp> Lines() const;
    std::vector<RecordedOp> Texts() const;
    std::vector<RecordedOp> Barcodes() const;
    std::vector<RecordedOp> Pictures() const;
    void Clear() { m_ops.clear(); }
    // By default a recording has no bounds: every operation is kept. A device-pixel rectangle
    // (y down) makes it answer GetClipBox as a window or page of that size would.
    void SetDeviceClip(const CRect& pixels) {
        m_clip = pixels;
        m_clipped = true;
    }

    // Character height of a LOGFONT in logical units under this metric.
    static int CharHeight(const LOGFONT& font);

protected:
    void DoLine(CPoint from, CPoint to) override;
    void DoText(int x, int y, const CString& text) override;
    CSize DoMeasure(const CString& text) override;
    void DoBarcode(const BarcodeDrawing& drawing) override;
    void DoPicture(const PictureDrawing& drawing) override;
    bool DoDeviceClip(double& left, double& top, double& right, double& bottom) const override;

private:
    CRect m_clip;
    bool m_clipped = false;
    RecordedOp Snapshot(RecordedOp::Kind kind) const;
    std::vector<RecordedOp> m_ops;
};
