#include "platform/gdi/PageCorrection.h"

#include "platform/gdi/QtDC.h"

#include <QPainter>

namespace {
constexpr double kMillimetresPerInch = 25.4;

// Forwards everything to the output it wraps; each page's painter is moved and scaled on top of
// the page's own state, which the wrapped output restores at EndPage.
class CCorrectedPageOutput final : public CPageOutput {
public:
    CCorrectedPageOutput(std::unique_ptr<CPageOutput> inner, const CPageCorrection& correction)
        : m_inner(std::move(inner)), m_correction(correction) {}

    Status BeginJob(const std::string& jobTitle) override { return m_inner->BeginJob(jobTitle); }
    CDC* JobDC() override { return m_inner->JobDC(); }
    Result<CDC*> BeginPage(int pageNumber, bool printing) override {
        Result<CDC*> page = m_inner->BeginPage(pageNumber, printing);
        if (page)
            if (auto* qt = dynamic_cast<CQtDC*>(page.Value()))
                Apply(*qt);
        return page;
    }
    Status EndPage() override { return m_inner->EndPage(); }
    Status EndJob() override { return m_inner->EndJob(); }
    void AbortJob() override { m_inner->AbortJob(); }

private:
    // The painter's origin lies at the device's physical offset m from the paper's corner, so a
    // device point d is the paper point m + d; it must land at offset + scale * (m + d), which is
    // the device point (offset + (scale - 1) * m) + scale * d, on each axis with its own scale.
    void Apply(CQtDC& dc) const {
        QPainter* painter = dc.Painter();
        const double mx = dc.GetDeviceCaps(PHYSICALOFFSETX);
        const double my = dc.GetDeviceCaps(PHYSICALOFFSETY);
        const double ox = m_correction.offsetX / kMillimetresPerInch * dc.DpiX();
        const double oy = m_correction.offsetY / kMillimetresPerInch * dc.DpiY();
        const double sx = m_correction.scaleX;
        const double sy = m_correction.scaleY;
        painter->translate(ox + (sx - 1.0) * mx, oy + (sy - 1.0) * my);
        painter->scale(sx, sy);
    }

    std::unique_ptr<CPageOutput> m_inner;
    CPageCorrection m_correction;
};
} // namespace

std::unique_ptr<CPageOutput> MakeCorrectedOutput(std::unique_ptr<CPageOutput> output,
                                                 const CPageCorrection& correction) {
    if (!output || correction.IsIdentity())
        return output;
    return std::make_unique<CCorrectedPageOutput>(std::move(output), correction);
}
