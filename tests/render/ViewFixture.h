#pragma once
// A view on a fresh profile, drawn on the recording surface. The view is made after the test has
// written its keys, since its constructor reads the label counts.

#include "platform/gdi/RecordingDC.h"
#include "render/VylcardView.h"
#include "settings/KeySchema.h"
#include "settings/ProfileFixture.h"

#include <memory>
#include <vector>

class ViewFixture : public ProfileFixture {
protected:
    CVylcardView& View() {
        if (!m_view) {
            m_view = std::make_unique<CVylcardView>();
            m_view->OnInitialUpdate();
        }
        return *m_view;
    }
    // Paints the view as the window does: the surface is prepared, then OnDraw runs. Checks that
    // the draw leaves the surface holding its own pen and font.
    void Draw(CRecordingDC& dc) {
        CPen* pen = dc.GetCurrentPen();
        CFont* font = dc.GetCurrentFont();
        View().PaintOn(&dc);
        EXPECT_EQ(dc.GetCurrentPen(), pen) << "a pen stayed selected";
        EXPECT_EQ(dc.GetCurrentFont(), font) << "a font stayed selected";
    }
    void WriteTitle(const char* key, const char* value) { Write("Default", key, value); }
    void WriteItem(int item, const char* suffix, const char* value) {
        Write("Default", ItemKey(ItemName(item), suffix), value);
    }
    void WriteItemText(int item, const char* text) { Write("Default", ItemName(item), text); }

    std::unique_ptr<CVylcardView> m_view;
};

// Lines as (x1, y1, x2, y2), for comparing against tables.
struct Seg {
    int x1, y1, x2, y2;
    friend bool operator==(const Seg&, const Seg&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Seg& s) {
    return os << "(" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
}
inline Seg SegOf(const RecordedOp& op) {
    return {op.from.x, op.from.y, op.to.x, op.to.y};
}
inline std::vector<Seg> SegsOf(const std::vector<RecordedOp>& ops) {
    std::vector<Seg> out;
    for (const auto& op : ops)
        out.push_back(SegOf(op));
    return out;
}
inline std::vector<std::string> TextsOf(const CRecordingDC& dc) {
    std::vector<std::string> out;
    for (const auto& op : dc.Texts())
        out.push_back(op.text.bytes());
    return out;
}
