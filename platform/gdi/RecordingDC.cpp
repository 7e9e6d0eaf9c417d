/*
 * Turns each drawing call into a record at the end of one list, so that what was drawn can be
 * examined afterwards in call order. Each drawing method starts from a snapshot of the surface's
 * state and then fills in the fields its own kind needs. The getters per kind filter that list
 * into a new vector and leave it as it was.
 */
#include "platform/gdi/RecordingDC.h"

#include "platform/gdi/Barcode.h"
#include "platform/gdi/Picture.h"

#include <cstdlib>

// The state is copied by value, so selecting another pen or font later does not alter records
// already kept.
RecordedOp CRecordingDC::Snapshot(RecordedOp::Kind kind) const {
    RecordedOp op;
    op.kind = kind;
    op.mapMode = GetMapMode();
    op.penStyle = GetCurrentPen()->Style();
    op.penWidth = GetCurrentPen()->Width();
    op.penColor = GetCurrentPen()->Color();
    op.font = GetCurrentFont()->LogFont();
    op.uprightDigits = GetCurrentFont()->UprightDigits();
    op.textColor = GetTextColor();
    op.bkColor = GetBkColor();
    op.bkMode = GetBkMode();
    return op;
}

void CRecordingDC::DoLine(CPoint from, CPoint to) {
    RecordedOp op = Snapshot(RecordedOp::Kind::Line);
    op.from = from;
    op.to = to;
    m_ops.push_back(op);
}

void CRecordingDC::DoText(int x, int y, const CString& text) {
    RecordedOp op = Snapshot(RecordedOp::Kind::Text);
    op.from = CPoint(x, y);
    op.text = text;
    m_ops.push_back(op);
}

int CRecordingDC::CharHeight(const LOGFONT& font) {
    // The sign is dropped: heights of -20 and 20 both give 20, and 0 gives 13.
    const int h = std::abs(static_cast<int>(font.lfHeight));
    return h == 0 ? 13 : h;
}

CSize CRecordingDC::DoMeasure(const CString& text) {
    const int h = CharHeight(GetCurrentFont()->LogFont());
    // Half the height, rounded up: a height of 13 gives 7 per byte, so three bytes measure 21 by
    // 13.
    const int w = (h + 1) / 2;
    return CSize(w * text.GetLength(), h);
}

std::vector<RecordedOp> CRecordingDC::Lines() const {
    std::vector<RecordedOp> out;
    for (const auto& op : m_ops)
        if (op.kind == RecordedOp::Kind::Line)
            out.push_back(op);
    return out;
}

std::vector<RecordedOp> CRecordingDC::Texts() const {
    std::vector<RecordedOp> out;
    for (const auto& op : m_ops)
        if (op.kind == RecordedOp::Kind::Text)
            out.push_back(op);
    return out;
}

bool CRecordingDC::DoDeviceClip(double& left, double& top, double& right, double& bottom) const {
    // Without a clip the four outputs are left unwritten.
    if (!m_clipped)
        return false;
    left = m_clip.left;
    top = m_clip.top;
    right = m_clip.right;
    bottom = m_clip.bottom;
    return true;
}

void CRecordingDC::DoBarcode(const BarcodeDrawing& d) {
    RecordedOp op = Snapshot(RecordedOp::Kind::Barcode);
    // The drawing comes in device pixels; the record holds logical units like the others.
    const CRect box = DeviceToLogicalBox(d.left, d.top, d.left + d.width, d.top + d.height);
    op.from = CPoint(box.left, box.top);
    op.to = CPoint(box.right, box.bottom);
    // Replaces the text colour the snapshot took.
    op.textColor = d.color;
    // Without a symbol the record is still kept, with 0 columns and rows and no modules.
    if (d.symbol != nullptr) {
        op.barcodeColumns = d.symbol->columns;
        op.barcodeRows = d.symbol->rows;
        op.barcodeModules = d.symbol->dark;
    }
    op.barcodeModulePixels = d.module;
    m_ops.push_back(op);
}

std::vector<RecordedOp> CRecordingDC::Barcodes() const {
    std::vector<RecordedOp> out;
    for (const auto& op : m_ops)
        if (op.kind == RecordedOp::Kind::Barcode)
            out.push_back(op);
    return out;
}

void CRecordingDC::DoPicture(const PictureDrawing& d) {
    RecordedOp op = Snapshot(RecordedOp::Kind::Picture);
    op.from = d.at;
    op.to = CPoint(d.size.cx, d.size.cy);
    // A null picture is recorded as not vector.
    op.pictureIsVector = d.picture != nullptr && d.picture->IsVector();
    m_ops.push_back(op);
}

std::vector<RecordedOp> CRecordingDC::Pictures() const {
    std::vector<RecordedOp> out;
    for (const auto& op : m_ops)
        if (op.kind == RecordedOp::Kind::Picture)
            out.push_back(op);
    return out;
}
