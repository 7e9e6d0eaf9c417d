#pragma once
// Platform-private: a paint device that writes a PDF file of our own (PdfDocument.h). Lines,
// fills and pictures come through the painter; the painter surface hands it text as glyph runs
// (DrawGlyphs), which it writes as text, one text operator per run, a made-up bold as the
// glyphs filled and stroked (text render mode 2) with the stroke's width: the text stays text
// and a page of bold labels costs what a page of regular ones does.

#include "platform/gdi/PdfDocument.h"

#include <QList>
#include <QPaintDevice>
#include <QSize>
#include <QStringView>

#include <memory>
#include <string>

class QColor;
class QGlyphRun;
class QPainter;
class QPointF;
class QTransform;
class CPdfPaintEngine;

class CPdfPaintDevice final : public QPaintDevice {
public:
    // A page of pagePoints (width, height) at dpi device pixels per inch.
    CPdfPaintDevice(QSize pagePoints, int dpi);
    ~CPdfPaintDevice() override;

    Status Open(int descriptor) { return m_document.Open(descriptor); }
    // Ends the page being drawn and starts the next.
    void NewPage();
    Status Finish(const QString& title, const QString& creator);
    const Status& State() const { return m_document.State(); }

    // The device the painter draws on, when it is one of these.
    static CPdfPaintDevice* Of(const QPainter& painter);
    // The glyphs of run at origin under transform (painter coordinates to device pixels), in
    // colour, made bold by a stroke strokeWidth device pixels wide when it is above 0.
    // spelling: per glyph, the characters it stands for (GlyphSpelling.h), for the file's
    // character map; empty where a glyph adds none.
    void DrawGlyphs(const QTransform& transform, QPointF origin, const QGlyphRun& run,
                    const QList<QStringView>& spelling, const QColor& colour, double strokeWidth);

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class CPdfPaintEngine;
    CPdfDocument m_document;
    QSize m_pagePoints;
    int m_dpi;
    std::unique_ptr<CPdfPaintEngine> m_engine;
};
