#include "platform/gdi/MeasureSurface.h"

#include "platform/gdi/QtFont.h"

namespace {

class CMeasureDC : public CDC {
public:
    explicit CMeasureDC(int dpi) : CDC(dpi, dpi, false) {}

protected:
    void DoLine(CPoint, CPoint) override {}
    void DoText(int, int, const CString&) override {}
    CSize DoMeasure(const CString& text) override { return MeasureWithQtFont(*this, text); }
};

} // namespace

std::unique_ptr<CDC> CreateMeasureDC(int dpi) { return std::make_unique<CMeasureDC>(dpi); }
