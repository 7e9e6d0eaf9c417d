/*
 * Turns what a painter draws, and the glyph runs handed straight to the device, into PDF page
 * content. The engine copies the pen, brush and transform as the painter changes them, and most
 * shapes end up in Draw; text takes its own way through DrawGlyphs. Both routes share m_state, the
 * record of what the page's content has set so far, which must follow every q and Q and start
 * afresh on each page. The document has to be open before a painter begins, since that starts the
 * first page; NewPage starts the later ones, and Finish comes last.
 */
#include "platform/gdi/PdfPaintDevice.h"

#include "platform/gdi/GlyphOutlines.h"

#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <charconv>
#include <cmath>

namespace {

// A number as the content writes it: at most three decimals, no trailing zeros.
void Put(QByteArray& out, double v) {
    // PDF has no way to write infinity or not-a-number.
    if (!std::isfinite(v))
        v = 0;
    char buffer[40];
    const double rounded = std::round(v);
    // A value that would round to a whole number at three decimals is written as one: 12.0004
    // gives 12, and -0.0003 gives 0 rather than -0.000. The bound of 1e15 keeps the cast within
    // the range of long long.
    if (std::abs(v - rounded) < 0.0005 && std::abs(rounded) < 1e15) {
        auto end =
            std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(rounded)).ptr;
        out.append(buffer, end - buffer).append(' ');
        return;
    }
    auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3).ptr;
    // 12.250 becomes 12.25. Below 1e15, near-whole values have left above, so a decimal other than
    // 0 stops the loop before the point.
    while (end[-1] == '0')
        --end;
    out.append(buffer, end - buffer).append(' ');
}

void PutColour(QByteArray& out, const QColor& c, const char* op) {
    Put(out, c.redF());
    Put(out, c.greenF());
    Put(out, c.blueF());
    out.append(op).append('\n');
}

// The six numbers go out in the order PDF expects, which is also the order of QTransform's rows.
// cm puts this matrix before the one in force, so it applies to coordinates first.
void PutMatrix(QByteArray& out, const QTransform& t) {
    Put(out, t.m11());
    Put(out, t.m12());
    Put(out, t.m21());
    Put(out, t.m22());
    Put(out, t.dx());
    Put(out, t.dy());
    out.append("cm\n");
}

// A subpath that ends where it began is closed, so that a stroke joins its ends.
void PutPath(QByteArray& out, const QPainterPath& path) {
    QPointF start;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // True for the final element of a subpath, where closing it may be due.
        const bool last = i + 1 == path.elementCount() ||
                          path.elementAt(i + 1).type == QPainterPath::MoveToElement;
        switch (e.type) {
        case QPainterPath::MoveToElement:
            start = QPointF(e.x, e.y);
            Put(out, e.x), Put(out, e.y), out.append("m\n");
            break;
        case QPainterPath::LineToElement:
            Put(out, e.x), Put(out, e.y), out.append("l\n");
            // The test on i leaves a path's opening line open when it has no length, so that a dot
            // is not turned into a closed shape.
            if (last && QPointF(e.x, e.y) == start && i > 1)
                out.append("h\n");
            break;
        case QPainterPath::CurveToElement:
            // Qt stores a curve as three elements: this one is the first control point, and the
            // next two are the second control point and the end. All three are written here and
            // the extra two skipped, so the data case below has nothing to write.
            if (i + 2 < path.elementCount()) {
                const QPainterPath::Element b = path.elementAt(i + 1), c = path.elementAt(i + 2);
                Put(out, e.x), Put(out, e.y), Put(out, b.x), Put(out, b.y), Put(out, c.x),
                    Put(out, c.y), out.append("c\n");
                i += 2;
            }
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
}

const char kHex[] = "0123456789ABCDEF";

} // namespace

// The parts of the graphics state the content has set, so that each is written only when it
// changes: a sheet's texts and fills mostly share their colours, fonts and pens.
struct ContentState {
    // QColor::rgb() gives full alpha just as qRgb does, so comparing the two compares colours
    // alone.
    QRgb fill = qRgb(0, 0, 0); // the content's defaults
    QRgb stroke = qRgb(0, 0, 0);
    // Must be spelled exactly as Draw and DrawGlyphs build it, because the whole string is
    // compared.
    QByteArray line = "1 w 0 J 0 j [] 0 d"; // width, cap, join and pattern, as written
    int textMode = 0;
    // 0 means none chosen yet. DrawGlyphs writes text only for ids other than 0, so the first text
    // in a page's content names its font.
    int font = 0;
    double fontSize = 0;
};

// What the painter draws, written as the page's content in device pixels (the page's matrix
// turns them into points, y upwards).
class CPdfPaintEngine final : public QPaintEngine {
public:
    // Claiming all features makes the painter pass drawings on as they are instead of emulating
    // some of them first.
    explicit CPdfPaintEngine(CPdfPaintDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device) {}

    bool begin(QPaintDevice*) override {
        // A false result makes the painter's own begin fail. Every successful begin starts a page,
        // so a second painter on the same device draws on a new one.
        if (!m_device.m_document.IsOpen())
            return false;
        StartPage();
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override {
        // Only changed parts are copied; the others keep their last values. The clip is not kept
        // here but asked of the painter at each drawing.
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_pen = state.pen();
        if (dirty & DirtyBrush)
            m_brush = state.brush();
        if (dirty & DirtyTransform)
            m_transform = state.transform();
    }

    void drawPath(const QPainterPath& path) override { Draw(path, m_pen, m_brush); }
    void drawLines(const QLineF* lines, int count) override {
        QPainterPath path;
        for (int i = 0; i < count; ++i) {
            path.moveTo(lines[i].p1());
            path.lineTo(lines[i].p2());
        }
        Draw(path, m_pen, Qt::NoBrush);
    }
    void drawRects(const QRectF* rects, int count) override {
        // Under a shift or scale a rectangle stays upright, so mapRect is exact; a turn would give
        // its bounding box. A clip needs q and Q, which Draw takes care of.
        if (m_pen.style() == Qt::NoPen && m_transform.type() <= QTransform::TxScale && !HasClip()) {
            // Plain fills (a text's background) as rectangles.
            if (m_brush.style() == Qt::NoBrush)
                return;
            QByteArray& out = m_device.m_document.Out();
            SetFill(out, m_brush.color());
            for (int i = 0; i < count; ++i) {
                // With a scale of 2 and a shift of 10, a left edge at 5 and a width of 20 become
                // 20 and 40. All the rectangles share the one fill operator after the loop.
                const QRectF r = m_transform.mapRect(rects[i]);
                Put(out, r.left()), Put(out, r.top()), Put(out, r.width()), Put(out, r.height());
                out += "re\n";
            }
            out += "f\n";
            m_device.m_document.Wrote();
            return;
        }
        QPainterPath path;
        for (int i = 0; i < count; ++i)
            path.addRect(rects[i]);
        Draw(path, m_pen, m_brush);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        QPainterPath path;
        if (count > 0)
            path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        // A polyline stays open and, below, gets no brush. For the other modes this adds the line
        // back to the start by which PutPath recognises a closed subpath.
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Draw(path, m_pen, mode == PolylineMode ? QBrush() : m_brush);
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        // Takes in every pixel the source touches, kept within the image. A source wholly outside
        // it draws nothing.
        const QRect part = source.toAlignedRect() & image.rect();
        if (part.isEmpty())
            return;
        const int id = m_device.m_document.ImageFor(image, part);
        QByteArray& out = m_device.m_document.Out();
        // Saved even without a clip, because the image's matrix must not reach later drawings.
        const ContentState kept = Save(out);
        PutClip(out);
        // The image fills the unit square, its first row at the top.
        QTransform place =
            QTransform(target.width(), 0, 0, -target.height(), target.left(), target.bottom()) *
            m_transform;
        // For a target 100 by 50 at (10, 20), the part before m_transform is 100 0 0 -50 10 70. It
        // takes the square's top left corner (0, 1) to (10, 20), with y running downwards.
        PutMatrix(out, place);
        out += "/I" + QByteArray::number(id) + " Do\n";
        Restore(out, kept);
        m_device.m_document.Wrote();
    }

    // The drawing of a path with a pen and a brush, as the painter's state gives them.
    void Draw(const QPainterPath& path, const QPen& pen, const QBrush& brush) {
        const bool fill = brush.style() != Qt::NoBrush;
        const bool stroke = pen.style() != Qt::NoPen;
        if ((!fill && !stroke) || path.isEmpty())
            return;
        QByteArray& out = m_device.m_document.Out();
        // A cosmetic pen, or any pen with a plain shift, is written with the path mapped to
        // device pixels; a wide pen under a turn or scale turns and scales with the path.
        const bool mapped =
            !stroke || pen.isCosmetic() || m_transform.type() <= QTransform::TxTranslate;
        // Without a matrix or clip there is nothing to undo, so q and Q are left out and the
        // colours and pen set here serve the next drawing too.
        const bool saved = !mapped || HasClip();
        const ContentState kept = saved ? Save(out) : m_state;
        // The clip path is in device pixels, so it has to be written before the matrix below
        // changes the coordinates.
        PutClip(out);
        if (!mapped)
            PutMatrix(out, m_transform);
        if (fill)
            SetFill(out, brush.color());
        if (stroke) {
            SetStroke(out, pen.color());
            QByteArray line;
            // Qt draws a pen of width 0 one pixel wide, whereas PDF's width 0 is the thinnest line
            // the output device can make.
            const double width = pen.widthF() <= 0 ? 1.0 : pen.widthF();
            Put(line, width);
            line += "w ";
            line += pen.capStyle() == Qt::RoundCap    ? "1 J "
                    : pen.capStyle() == Qt::SquareCap ? "2 J "
                                                      : "0 J ";
            line += pen.joinStyle() == Qt::RoundJoin   ? "1 j "
                    : pen.joinStyle() == Qt::BevelJoin ? "2 j "
                                                       : "0 j ";
            line += '[';
            if (pen.style() != Qt::SolidLine)
                for (qreal dash : pen.dashPattern())
                    Put(line, dash * width);
            line += "] ";
            Put(line, pen.style() != Qt::SolidLine ? pen.dashOffset() * width : 0.0);
            line += 'd';
            if (line != m_state.line) {
                out += line + '\n';
                m_state.line = line;
            }
        }
        // When the matrix was written, the path goes out in its own coordinates; mapping it as
        // well would transform it twice.
        PutPath(out, mapped ? m_transform.map(path) : path);
        const bool evenOdd = path.fillRule() == Qt::OddEvenFill;
        out += fill && stroke ? (evenOdd ? "B*\n" : "B\n")
               : fill         ? (evenOdd ? "f*\n" : "f\n")
                              : "S\n";
        if (saved)
            Restore(out, kept);
        m_device.m_document.Wrote();
    }

    // q and Q around a drawing that sets what the next ones must not inherit (a matrix, a
    // clip): the state written inside is forgotten with it.
    ContentState Save(QByteArray& out) {
        out += "q\n";
        return m_state;
    }
    // kept must come from the Save that wrote the matching q. Q brings back colours, pen, font and
    // text mode in the viewer, and m_state has to go back with them, or a later setting would be
    // wrongly left out.
    void Restore(QByteArray& out, const ContentState& kept) {
        out += "Q\n";
        m_state = kept;
    }
    void SetFill(QByteArray& out, const QColor& c) {
        if (c.rgb() != m_state.fill) {
            PutColour(out, c, "rg");
            m_state.fill = c.rgb();
        }
    }
    void SetStroke(QByteArray& out, const QColor& c) {
        if (c.rgb() != m_state.stroke) {
            PutColour(out, c, "RG");
            m_state.stroke = c.rgb();
        }
    }
    bool HasClip() const {
        const QPainter* p = painter();
        // DrawGlyphs may be called while no painter is active; that counts as having no clip.
        return p != nullptr && p->hasClipping();
    }

    void PutClip(QByteArray& out) {
        const QPainter* p = painter();
        if (p == nullptr || !p->hasClipping())
            return;
        // The painter's own transform is used and not m_transform, which DrawGlyphs replaces for a
        // while when it draws shapes. The clip is thus right in both cases.
        const QPainterPath clip = p->transform().map(p->clipPath());
        PutPath(out, clip);
        // W only narrows the clip, and n ends the path without painting it. Nothing but Q widens
        // it again, so callers write q first.
        out += clip.fillRule() == Qt::OddEvenFill ? "W* n\n" : "W n\n";
    }

    void StartPage() {
        const double width = m_device.m_pagePoints.width();
        const double height = m_device.m_pagePoints.height();
        m_device.m_document.BeginPage(width, height);
        // Each page's content starts from the PDF defaults, so nothing set on the previous page
        // may count as set.
        m_state = ContentState();
        QByteArray out;
        const double scale = 72.0 / m_device.m_dpi;
        // Device pixels run downwards from the top, points upwards from the bottom. At 300 dpi on
        // a page 842 points high the scale is 0.24: y 0 lands at 842 and y 1000 at 602.
        PutMatrix(out, QTransform(scale, 0, 0, -scale, 0, height));
        m_device.m_document.Content(out);
    }

    CPdfPaintDevice& m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
    ContentState m_state; // of the page being written
};

// The engine only stores the reference here, so it may be given a device that is still being
// built.
CPdfPaintDevice::CPdfPaintDevice(QSize pagePoints, int dpi)
    : m_pagePoints(pagePoints), m_dpi(dpi), m_engine(std::make_unique<CPdfPaintEngine>(*this)) {}

// Defined here because the unique_ptr needs the complete engine type, which the header only
// declares.
CPdfPaintDevice::~CPdfPaintDevice() = default;

QPaintEngine* CPdfPaintDevice::paintEngine() const {
    return m_engine.get();
}

void CPdfPaintDevice::NewPage() {
    // The engine keeps its pen, brush and transform across the page, since the painter reports
    // only changes.
    m_engine->StartPage();
}

Status CPdfPaintDevice::Finish(const QString& title, const QString& creator) {
    return m_document.Finish(title, creator);
}

CPdfPaintDevice* CPdfPaintDevice::Of(const QPainter& painter) {
    // Null when the painter has no device or draws on another kind.
    return dynamic_cast<CPdfPaintDevice*>(painter.device());
}

int CPdfPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        // A page 595 points wide is 2479 pixels at 300 dpi, and 210 millimetres below.
        return static_cast<int>(std::lround(m_pagePoints.width() * m_dpi / 72.0));
    case PdmHeight:
        return static_cast<int>(std::lround(m_pagePoints.height() * m_dpi / 72.0));
    case PdmWidthMM:
        return static_cast<int>(std::lround(m_pagePoints.width() * 25.4 / 72.0));
    case PdmHeightMM:
        return static_cast<int>(std::lround(m_pagePoints.height() * 25.4 / 72.0));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}

void CPdfPaintDevice::DrawGlyphs(const QTransform& transform, QPointF origin, const QGlyphRun& run,
                                 const QList<QStringView>& spelling, const QColor& colour,
                                 double strokeWidth) {
    const QRawFont font = run.rawFont();
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    // Pairs each glyph with its position and ignores any surplus in the longer list.
    const qsizetype count = std::min(glyphs.size(), positions.size());
    if (count == 0)
        return;
    const int id = m_document.FontFor(font);
    if (id == 0) {
        // Outlines only: the glyphs as shapes, as the painter draws them elsewhere.
        QPainterPath shapes;
        for (qsizetype i = 0; i < count; ++i)
            shapes.addPath(CGlyphOutlines::Of(font, glyphs[i]).translated(origin + positions[i]));
        // Draw reads the transform from the engine, so this one is lent to it and the painter's
        // put back afterwards; the painter would not report it again.
        const QTransform kept = m_engine->m_transform;
        m_engine->m_transform = transform;
        QPen pen = Qt::NoPen;
        if (strokeWidth > 0) {
            pen = QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        }
        m_engine->Draw(shapes, pen, QBrush(colour));
        m_engine->m_transform = kept;
        return;
    }
    CPdfFont& subset = m_document.Font(id);
    // Every glyph is noted before its number goes into the content, so that the subset written
    // later holds it. Glyphs past the end of spelling count as having no known text.
    for (qsizetype i = 0; i < count; ++i)
        subset.Use(glyphs[i], i < spelling.size() ? spelling[i] : QStringView());
    const double size = font.pixelSize();
    QByteArray& out = m_document.Out();
    CPdfPaintEngine& engine = *m_engine;
    const bool saved = !transform.isIdentity() || engine.HasClip();
    // The copy matters only when q was written; otherwise what is set below stays in force for the
    // next drawing.
    const ContentState kept = saved ? engine.Save(out) : engine.m_state;
    engine.PutClip(out);
    if (!transform.isIdentity())
        PutMatrix(out, transform);
    engine.SetFill(out, colour);
    // A reference, so the settings below reach the engine's record. Restore discards them at the
    // end if q was written.
    ContentState& state = engine.m_state;
    if (strokeWidth > 0) {
        engine.SetStroke(out, colour);
        QByteArray line;
        Put(line, strokeWidth);
        // Built in the same form as Draw's pen settings, so a match between the two is recognised
        // and not written again.
        line += "w 1 J 1 j [] 0 d";
        if (line != state.line) {
            out += line + '\n';
            state.line = line;
        }
    }
    const int mode = strokeWidth > 0 ? 2 : 0;
    out += "BT\n";
    // The text mode outlasts ET, so regular text after bold has to set it back to 0.
    if (mode != state.textMode) {
        out += mode == 2 ? "2 Tr\n" : "0 Tr\n";
        state.textMode = mode;
    }
    if (id != state.font || size != state.fontSize) {
        out += "/F" + QByteArray::number(id) + ' ';
        Put(out, size);
        out += "Tf\n";
        state.font = id;
        state.fontSize = size;
    }
    qsizetype i = 0;
    while (i < count) {
        // One text operator for the glyphs on one baseline.
        const double baseline = origin.y() + positions[i].y();
        // The page's matrix turns y downwards, which would stand the letters on their heads; the
        // -1 turns them upright again.
        out += "1 0 0 -1 ";
        Put(out, origin.x() + positions[i].x());
        Put(out, baseline);
        out += "Tm [<";
        // Where a viewer stands after each glyph, measured from origin like the positions.
        double pen = positions[i].x();
        for (;;) {
            const quint32 g = glyphs[i];
            // Four digits make the two-byte code that the font's Identity-H encoding reads as a
            // glyph number.
            const char hex[4] = {kHex[(g >> 12) & 15], kHex[(g >> 8) & 15], kHex[(g >> 4) & 15],
                                 kHex[g & 15]};
            out.append(hex, 4);
            pen += subset.Width(g) * size / 1000.0;
            ++i;
            // Both baselines come from the same sum, so equal positions compare as equal. Any
            // change of height ends this operator and begins another with its own matrix.
            if (i >= count || origin.y() + positions[i].y() != baseline)
                break;
            const double gap = positions[i].x() - pen;
            // Smaller gaps would be written as 0. pen is then left alone, so tiny differences add
            // up until they are worth writing.
            if (std::abs(gap) * 1000.0 / size >= 0.0005) {
                out += "> ";
                // The number is subtracted from the advance, in thousandths of the font size,
                // hence the minus. At size 20, a glyph 500 wide ends at 10; if the next stands at
                // 10.5, -25 is written.
                Put(out, -gap * 1000.0 / size);
                out += '<';
                pen = positions[i].x();
            }
        }
        out += ">] TJ\n";
    }
    out += "ET\n";
    // Q must come after ET, as a text object may not be cut by it.
    if (saved)
        engine.Restore(out, kept);
    m_document.Wrote();
}
