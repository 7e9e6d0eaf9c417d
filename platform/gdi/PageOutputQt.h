#pragma once
// Platform-private: the parts the Qt page outputs share.

#include "platform/gdi/InkMap.h"
#include "platform/gdi/PageOutput.h"
#include "platform/gdi/QtDC.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QString>

#include <memory>

// The paper as Qt names it (JIS B5 for "B5"), else a custom size.
QPageSize ToQPageSize(PaperSize paper);
QString ToQPath(const std::string& path);

// One surface per page on a painter that the output keeps active; the page's state (mapping
// mode, origin, pens, fonts) starts afresh on every page, as a printer page did.
class CPainterPages {
public:
    void Start(QPainter* painter, int dpiX, int dpiY);
    CDC* JobDC() { return m_jobDC.get(); }
    CDC* NewPage(bool printing);
    void EndPage();
    void Stop();

private:
    QPainter* m_painter = nullptr;
    int m_dpiX = 0;
    int m_dpiY = 0;
    std::unique_ptr<CQtDC> m_jobDC;
    std::unique_ptr<CQtDC> m_pageDC;
    std::unique_ptr<CInkMap> m_ink; // one for the job's pages, cleared at every page
};

// A printing surface for a job whose pages each have their own device (SVG and PNG files): it
// measures at the pages' resolution and draws on nothing that is kept.
class CJobSurface {
public:
    explicit CJobSurface(int dpi);
    ~CJobSurface();
    CDC* DC() { return m_dc.get(); }

private:
    QImage m_image;
    QPainter m_painter;
    std::unique_ptr<CQtDC> m_dc;
};
