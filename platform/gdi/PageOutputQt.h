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

// A page output whose whole run goes through one painter on one device (a PDF file, a printer):
// the painter is active from the first page to the last, and the device turns to a new page
// between two pages. The output begins the painter in BeginJob, then calls StartPages.
class CPainterJobOutput : public CPageOutput {
public:
    CDC* JobDC() final { return m_pages.JobDC(); }
    Result<CDC*> BeginPage(int pageNumber, bool printing) final;
    Status EndPage() final;

protected:
    void StartPages(int dpiX, int dpiY);
    // Why there can be no page: no job is open ("no job is open on out.pdf").
    virtual Failure NoJobOpen() const = 0;
    // The device's part of a new page, before it is drawn: the page break on every page after
    // the first, and any check that the device still takes pages. A failure ends the run there.
    virtual Status TurnPage(bool firstPage) = 0;

    QPainter m_painter;
    CPainterPages m_pages;

private:
    int m_pagesBegun = 0;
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
