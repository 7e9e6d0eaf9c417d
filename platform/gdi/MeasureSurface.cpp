/*
 * Measures text without a window, image or painter: DoMeasure passes this DC to MeasureWithQtFont,
 * and the drawing overrides do nothing, so drawing code can run on it unchanged.
 */
#include "platform/gdi/MeasureSurface.h"

#include "platform/gdi/QtFont.h"

namespace {

class CMeasureDC : public CDC {
public:
    explicit CMeasureDC(int dpi) : CDC(dpi, dpi, false) {}

protected:
    void DoLine(CPoint, CPoint) override {}
    void DoText(int, int, const CString&) override {}
    void DoBarcode(const BarcodeDrawing&) override {}
    void DoPicture(const PictureDrawing&) override {}
    CSize DoMeasure(const CString& text) override { return MeasureWithQtFont(*this, text); }
    // Nothing drawn here is ever seen.
    bool DoDeviceClip(double& left, double& top, double& right, double& bottom) const override {
        // The clip has no area: all four edges lie at 0.
        left = top = right = bottom = 0;
        return true;
    }
};

} // namespace

std::unique_ptr<CDC> CreateMeasureDC(int dpi) {
    return std::make_unique<CMeasureDC>(dpi);
}
