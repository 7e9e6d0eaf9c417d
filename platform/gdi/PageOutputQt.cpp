/*
 * Lets a whole print run share one QPainter between a job surface, which lasts from Start to Stop,
 * and a page surface made afresh for each page. A page lies between the painter's save and
 * restore, so its settings don't reach the next one. CPainterJobOutput has the device turn the
 * page before that, and CJobSurface measures on a one-pixel image instead of a real page.
 */
#include "platform/gdi/PageOutputQt.h"

#include <QFile>

QPageSize ToQPageSize(PaperSize paper) {
    const std::string name = paper.name ? paper.name : "";
    if (name == "A4")
        return QPageSize(QPageSize::A4);
    if (name == "B5")
        return QPageSize(QPageSize::JisB5);
    if (name == "Letter")
        return QPageSize(QPageSize::Letter);
    // The paper's sides are in hundredths of an inch: 850 by 1100 becomes 8.5 by 11 inches.
    return QPageSize(QSizeF(paper.width / 100.0, paper.height / 100.0), QPageSize::Inch);
}

QString ToQPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

void CPainterPages::Start(QPainter* painter, int dpiX, int dpiY) {
    m_painter = painter;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    m_jobDC = std::make_unique<CQtDC>(painter, dpiX, dpiY, true);
}

CDC* CPainterPages::NewPage(bool printing) {
    m_painter->save();
    m_pageDC = std::make_unique<CQtDC>(m_painter, m_dpiX, m_dpiY, printing);
    // Tiles of a 25th of an inch, finer than the gaps between a label's texts and its cut
    // lines; the map covers 24 inches square, more than any paper.
    if (!m_ink)
        m_ink = std::make_unique<CInkMap>(m_dpiX / 25.0);
    m_ink->Clear();
    m_pageDC->StartOnBlankPaper(*m_ink);
    return m_pageDC.get();
}

void CPainterPages::EndPage() {
    // The test pairs one restore with one save, so Stop after EndPage restores nothing twice.
    if (m_pageDC) {
        m_pageDC.reset();
        m_painter->restore();
    }
}

void CPainterPages::Stop() {
    EndPage();
    m_jobDC.reset();
    m_painter = nullptr;
}

void CPainterJobOutput::StartPages(int dpiX, int dpiY) {
    m_pages.Start(&m_painter, dpiX, dpiY);
    m_pagesBegun = 0;
}

Result<CDC*> CPainterJobOutput::BeginPage(int, bool printing) {
    if (!m_painter.isActive())
        return NoJobOpen();
    if (Status turned = TurnPage(m_pagesBegun == 0); !turned)
        return turned;
    // Counted after the turn succeeds: a failed first turn leaves the next attempt still the first
    // page.
    ++m_pagesBegun;
    return m_pages.NewPage(printing);
}

Status CPainterJobOutput::EndPage() {
    m_pages.EndPage();
    return Status::Done();
}

CJobSurface::CJobSurface(int dpi) : m_image(1, 1, QImage::Format_RGB32) {
    // Rounded to the nearest whole dot: 300 dpi gives 11811 dots per metre.
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_painter.begin(&m_image);
    m_dc = std::make_unique<CQtDC>(&m_painter, dpi, dpi, true);
}

CJobSurface::~CJobSurface() {
    m_dc.reset();
    m_painter.end();
}
