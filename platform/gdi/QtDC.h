#pragma once
// Platform-private: a CDC that paints with a QPainter on any paint device (window, image, PDF,
// SVG, printer). The painter belongs to the caller and must stay active while the CDC is used.

#include "platform/gdi/DC.h"

class QPainter;

class CQtDC : public CDC {
public:
    CQtDC(QPainter* painter, int dpiX, int dpiY, bool printing);
    ~CQtDC() override;

    QPainter* Painter() const { return m_painter; }

protected:
    void DoLine(CPoint from, CPoint to) override;
    void DoText(int x, int y, const CString& text) override;
    CSize DoMeasure(const CString& text) override;

private:
    QPainter* m_painter;
};
