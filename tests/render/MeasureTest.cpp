// The text measure behind the item dialog's centring and right alignment, on a view whose window
// surface a test hands out.
#include "ViewFixture.h"

namespace {
// A recording surface that can also stand for a font without glyphs, whose texts measure 0.
class CMeasuringDC : public CRecordingDC {
public:
    bool zeroWidth = false;

protected:
    CSize DoMeasure(const CString& text) override {
        return zeroWidth ? CSize(0, 13) : CRecordingDC::DoMeasure(text);
    }
};

// A view whose window gives out a recording surface, after refusing the first few requests.
class MeasuredView : public CVylcardView {
public:
    CDC* GetDC() override {
        ++getCalls;
        if (refusals > 0) {
            --refusals;
            return nullptr;
        }
        fontDuringMeasure = nullptr;
        return &surface;
    }
    int ReleaseDC(CDC* dc) override {
        ++releaseCalls;
        EXPECT_EQ(dc, &surface);
        return 1;
    }
    CMeasuringDC surface;
    int refusals = 0;
    int getCalls = 0;
    int releaseCalls = 0;
    CFont* fontDuringMeasure = nullptr;
};
} // namespace

class Measure : public ViewFixture {
protected:
    MeasuredView& Measured() {
        if (!m_measured) {
            m_measured = std::make_unique<MeasuredView>();
            m_measured->OnInitialUpdate();
        }
        return *m_measured;
    }
    std::unique_ptr<MeasuredView> m_measured;
};

TEST_F(Measure, WithoutAWindowTenAttemptsGiveMinusOne) {
    WriteItemText(kItemTitle1, "ABCD");
    EXPECT_EQ(View().MeasureItemText(ItemName(kItemTitle1)), -1);
    WriteItemText(kItemTitle1, "");
    EXPECT_EQ(View().MeasureItemText(ItemName(kItemTitle1)), 0);
}

// The recording surface's metric: every byte is half the character height wide, rounded up.
TEST_F(Measure, MeasuresTheStoredTextInTheStoredFont) {
    struct Case {
        const char* text;
        const char* font; // nullptr: no record
        int width;
    };
    const Case cases[] = {
        {"ABCD", nullptr, 4 * 7}, // default height -13
        {"ABCD", "-20 0 0 0 400", 4 * 10},
        {"%i", nullptr, 2 * 7},  // the serial placeholder counts as two characters
        {"A&B", nullptr, 3 * 7}, // every ampersand counts, as the drawing writes it
        {"A&&B", nullptr, 4 * 7},
        {"&", nullptr, 1 * 7},
        {"ABCD", "", 4 * 8}, // no record: the surface's own font (height 16)
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        m_measured.reset();
        const CString item = ItemName(kItemSerial);
        Write("Default", item, c.text);
        if (c.font)
            WriteItem(kItemSerial, "Font", c.font);
        MeasuredView& view = Measured();
        view.getCalls = view.releaseCalls = 0;
        CPen* pen = view.surface.GetCurrentPen();
        CFont* font = view.surface.GetCurrentFont();
        EXPECT_EQ(view.MeasureItemText(item), c.width) << c.text << " " << (c.font ? c.font : "-");
        EXPECT_EQ(view.getCalls, 1);
        EXPECT_EQ(view.releaseCalls, 1);
        EXPECT_EQ(view.surface.GetCurrentFont(), font) << "the surface's font is put back";
        EXPECT_EQ(view.surface.GetCurrentPen(), pen);
        EXPECT_EQ(view.surface.GetMapMode(), MM_LOENGLISH) << "the view's mapping mode";
        EXPECT_TRUE(view.surface.Ops().empty()) << "measuring draws nothing";
    }
}

TEST_F(Measure, RetriesUntilTheWindowGivesASurface) {
    WriteItemText(kItemTitle1, "AB");
    MeasuredView& view = Measured();
    view.refusals = 3;
    EXPECT_EQ(view.MeasureItemText(ItemName(kItemTitle1)), 14);
    EXPECT_EQ(view.getCalls, 4);
    EXPECT_EQ(view.releaseCalls, 1);

    view.getCalls = view.releaseCalls = 0;
    view.refusals = 10;
    EXPECT_EQ(view.MeasureItemText(ItemName(kItemTitle1)), -1);
    EXPECT_EQ(view.getCalls, 10);
    EXPECT_EQ(view.releaseCalls, 0);
}

TEST_F(Measure, ATextThatMeasuresZeroGivesMinusOneAfterTenAttempts) {
    WriteItemText(kItemTitle1, "AB");
    MeasuredView& view = Measured();
    view.surface.zeroWidth = true;
    EXPECT_EQ(view.MeasureItemText(ItemName(kItemTitle1)), -1);
    EXPECT_EQ(view.getCalls, 10);
    EXPECT_EQ(view.releaseCalls, 10);
}

TEST_F(Measure, AnEmptyTextUsesNoSurface) {
    MeasuredView& view = Measured();
    EXPECT_EQ(view.MeasureItemText(ItemName(kItemOther1)), 0);
    EXPECT_EQ(view.getCalls, 0);
}
