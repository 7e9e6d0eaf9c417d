// Preflight: the checks a print run would fail quietly. Texts are measured as the label draws
// them (the item's font on the surface given, in MM_LOENGLISH, from the label origin 0.05 inch
// inside the left edge); the serial item with the numbers the run prints.
#include "render/Preflight.h"
#include "render/VylcardView.h"

#include "platform/gdi/MeasureSurface.h"
#include "platform/text/CodePage.h"
#include "platform/text/Int16.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"
#include "settings/ProfileFont.h"
#include "settings/SerialRun.h"
#include "settings/SheetGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {
constexpr int kOriginInset = 5;
constexpr int kDefaultDrawnSize = 275;
// Text boxes are rounded outwards to whole units: a text that touches an edge is no fault.
constexpr int kSlack = 1;

const char* EdgeJa(CPreflightWarning::Edge e) {
    switch (e) {
    case CPreflightWarning::Edge::Left:
        return "左端";
    case CPreflightWarning::Edge::Top:
        return "上端";
    case CPreflightWarning::Edge::Bottom:
        return "下端";
    case CPreflightWarning::Edge::Right:
        break;
    }
    return "右端";
}

const char* EdgeEn(CPreflightWarning::Edge e) {
    switch (e) {
    case CPreflightWarning::Edge::Left:
        return "left";
    case CPreflightWarning::Edge::Top:
        return "top";
    case CPreflightWarning::Edge::Bottom:
        return "bottom";
    case CPreflightWarning::Edge::Right:
        break;
    }
    return "right";
}

std::string Amount(int hundredthsInch, bool english) {
    char text[64];
    std::snprintf(text, sizeof text, english ? "%.1f mm (%d/100 in)" : "%.1f mm (%d/100 インチ)",
                  hundredthsInch * 0.254, hundredthsInch);
    return text;
}

// The farthest edge a box (relative to the label's top-left corner, y upwards) passes.
bool FarthestOver(double left, double top, double right, double bottom, double width, double height,
                  CPreflightWarning& w) {
    const std::pair<double, CPreflightWarning::Edge> overs[] = {
        {-left, CPreflightWarning::Edge::Left},
        {right - width, CPreflightWarning::Edge::Right},
        {top, CPreflightWarning::Edge::Top},
        {-height - bottom, CPreflightWarning::Edge::Bottom},
    };
    const auto far =
        std::max_element(std::begin(overs), std::end(overs),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    if (far->first <= kSlack)
        return false;
    w.edge = far->second;
    w.over = static_cast<int>(std::ceil(far->first));
    return true;
}
} // namespace

CString PreflightText(const CPreflightWarning& w) {
    std::string text;
    switch (w.kind) {
    case CPreflightWarning::Kind::TextPastEdge:
        text = Cp932ToUtf8(w.item) + ": 文字がラベルの" + EdgeJa(w.edge) + "を " +
               Amount(w.over, false) + " はみ出します";
        break;
    case CPreflightWarning::Kind::SerialRunsOut:
        text = Cp932ToUtf8(w.item) + ": 番号の範囲が足りず、" + std::to_string(w.labels) +
               " 枚のラベルに番号が付きません";
        break;
    case CPreflightWarning::Kind::SheetOffPaper:
        text = std::string("シート: ラベルが用紙の") + EdgeJa(w.edge) + "を " +
               Amount(w.over, false) + " はみ出します";
        break;
    }
    return Utf8ToCp932(text).value_or(CString());
}

std::string PreflightTextEnglish(const CPreflightWarning& w) {
    switch (w.kind) {
    case CPreflightWarning::Kind::TextPastEdge:
        return Cp932ToUtf8(w.item) + " runs " + Amount(w.over, true) + " past its label's " +
               EdgeEn(w.edge) + " edge";
    case CPreflightWarning::Kind::SerialRunsOut:
        return Cp932ToUtf8(w.item) + ": the serial range leaves " + std::to_string(w.labels) +
               " labels of the run without a number";
    case CPreflightWarning::Kind::SheetOffPaper:
        break;
    }
    return "the sheet runs " + Amount(w.over, true) + " past the paper's " + EdgeEn(w.edge) +
           " edge";
}

std::vector<CPreflightWarning> CVylcardView::Preflight(CDC* pDC, const CPreflightRun& run) {
    std::vector<CPreflightWarning> warnings;
    const CString title = ReadCurrentTitle();
    const std::optional<CSheetGeometry> sheet = ReadSheetGeometry(title);
    std::int16_t width = ReadDecimal(title, kKeyWidth, kDefaultLabelSize);
    std::int16_t height = ReadDecimal(title, kKeyHeight, kDefaultLabelSize);
    if (width == 0 || height == 0)
        width = height = kDefaultDrawnSize;
    // A catalogue sheet's label, to the hundredth of an inch.
    double labelW = width;
    double labelH = height;
    if (sheet) {
        labelW = sheet->labelWidth / 25.4;
        labelH = sheet->labelHeight / 25.4;
    }
    const std::int16_t rows = ReadDecimal(title, kKeyLine, kDefaultLine);
    const std::int16_t columns = ReadDecimal(title, kKeyColumn, kDefaultColumn);
    const std::int64_t perPage = rows > 0 ? std::int64_t(rows) * std::max<int>(1, columns) : 0;
    const std::int64_t labels = std::max<std::int64_t>(0, perPage * run.pages - run.skipLabels);

    // The numbers the run prints, for the serial item's widest text.
    const std::int16_t initial = ReadDecimal(title, kKeyInitial, kDefaultInitial);
    const std::int16_t last = ReadDecimal(title, kKeyMax, kDefaultMaxPrint);
    const std::int64_t numbered = NumberedLabels(initial, last);

    for (int index : kItemDrawingOrder) {
        const CString item = ItemName(index);
        CString text = AfxGetApp()->GetProfileString(title, item, kDefaultItemText);
        if (text.IsEmpty())
            continue;
        std::vector<CString> shown{text};
        const int at = index == kItemSerial ? text.Find(kSerialPlaceholder) : -1;
        if (at >= 0) {
            const CString before = text.Left(at);
            const CString after = text.Mid(at + 2);
            const std::int64_t lastShown =
                std::min<std::int64_t>(labels, numbered) > 0
                    ? Wrap16(initial + std::min<std::int64_t>(labels, numbered) - 1)
                    : initial;
            shown = {before + CString(std::to_string(initial)) + after,
                     before + CString(std::to_string(lastShown)) + after};
            if (numbered < labels && labels > 0) {
                CPreflightWarning w;
                w.kind = CPreflightWarning::Kind::SerialRunsOut;
                w.item = item;
                w.labels = static_cast<int>(std::min<std::int64_t>(labels - numbered, 1 << 30));
                warnings.push_back(w);
            }
        }
        const int xpos = ReadDecimal(title, ItemKey(item, kSuffixXPos), kDefaultItemPos);
        const int ypos = ReadDecimal(title, ItemKey(item, kSuffixYPos), kDefaultItemPos);
        LOGFONT logFont{};
        COLORREF color = RGB(0, 0, 0);
        CProfileFont::ParseValue(kDefaultFontValue, logFont, color);
        CProfileFont loader;
        CFont font;
        CFont* oldFont = nullptr;
        if (loader.Load(title, item, logFont, color) && font.CreateFontIndirect(&logFont))
            oldFont = pDC->SelectObject(&font);
        const int oldMode = pDC->SetMapMode(MM_LOENGLISH);
        CPreflightWarning worst;
        bool past = false;
        for (const CString& candidate : shown) {
            // The box from the label's top-left corner: the point lies at (5 + xpos, -ypos).
            const CRect box = pDC->GetTextBox(kOriginInset + xpos, -ypos, candidate);
            CPreflightWarning w;
            if (FarthestOver(box.left, box.top, box.right, box.bottom, labelW, labelH, w) &&
                (!past || w.over > worst.over)) {
                worst = w;
                past = true;
            }
        }
        pDC->SetMapMode(oldMode);
        if (oldFont != nullptr)
            pDC->SelectObject(oldFont);
        font.DeleteObject();
        if (past) {
            worst.kind = CPreflightWarning::Kind::TextPastEdge;
            worst.item = item;
            warnings.push_back(worst);
        }
    }

    // The sheet on its paper, in hundredths of an inch from the paper's corner. An old title is
    // drawn from the printable area's corner, which lies inside the paper: measured from the
    // paper's corner it is the least it can reach.
    double left = 0, top = 0, right = 0, bottom = 0, paperW = 0, paperH = 0;
    if (sheet) {
        left = sheet->left / 25.4;
        top = sheet->top / 25.4;
        right = (sheet->left + (sheet->columns - 1) * double(sheet->PitchX()) + sheet->labelWidth) /
                25.4;
        bottom =
            (sheet->top + (sheet->rows - 1) * double(sheet->PitchY()) + sheet->labelHeight) / 25.4;
        paperW = sheet->paperWidth / 25.4;
        paperH = sheet->paperHeight / 25.4;
    } else if (rows > 0) {
        const int gap = ReadDecimal(title, kKeyGap, kDefaultGapDrawing);
        const int l = ReadDecimal(title, kKeyLeft, kDefaultLeft);
        const int t = ReadDecimal(title, kKeyTop, kDefaultTop) - kOriginInset;
        const int across = std::max<int>(1, columns);
        left = l;
        top = t;
        right = l + across * double(width + gap) - gap;
        bottom = t + rows * double(height + gap) - gap;
        paperW = run.paperWidth / 25.4;
        paperH = run.paperHeight / 25.4;
    }
    if (paperW > 0 && paperH > 0) {
        CPreflightWarning w;
        // As a box with y upwards from the paper's top-left corner.
        if (FarthestOver(left, -top, right, -bottom, paperW, paperH, w)) {
            w.kind = CPreflightWarning::Kind::SheetOffPaper;
            warnings.push_back(w);
        }
    }
    return warnings;
}

void CVylcardView::ShowPreflightOnScreen(CDC* pDC) {
    if (pDC->IsPrinting())
        return;
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return;
    const CString title = ReadCurrentTitle();
    CPreflightRun run;
    run.pages = std::max<int>(1, ReadDecimal(title, kKeyMaxPage, kDefaultMaxPage));
    // Measured as a printer page is (the screen's fonts at 96 dpi round otherwise), on one
    // measuring surface kept, never freed, for the run of the program: its fonts must not
    // outlive the toolkit at exit.
    static CDC* const measure = CreateMeasureDC(300).release();
    const std::vector<CPreflightWarning> warnings = Preflight(measure, run);
    CString text;
    if (!warnings.empty()) {
        std::string line = "印刷前の確認: " + Cp932ToUtf8(PreflightText(warnings.front()));
        if (warnings.size() > 1)
            line += " (ほか " + std::to_string(warnings.size() - 1) + " 件)";
        text = Utf8ToCp932(line).value_or(CString());
    }
    if (text == m_strPreflightShown)
        return;
    m_strPreflightShown = text;
    frame->SetMessageText(text);
}
