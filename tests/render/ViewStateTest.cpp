/*
 * Checks what a view holds apart from its drawing: the label counts read on construction, the
 * units and scroll size fixed by the initial update, the runtime class and message map, and the
 * 16-bit members. Counts belong to the constructor, so their keys must be written first; label
 * sizes are read by a paint and may be written later.
 */
#include "ViewFixture.h"

#include <cstring>

using ViewState = ViewFixture;

TEST_F(ViewState, ANewViewReadsTheCurrentTitlesLabelCounts) {
    struct Case {
        const char* curTitle; // nullptr: no "CurTitle"
        const char* section;
        const char* column; // nullptr: key missing
        const char* line;
        int columns, rows;
    };
    // A missing key gives the default, 2 columns or 3 rows, but an empty or non-numeric value
    // gives 0, and "4x" gives its leading 4. The last case shows that section names match
    // regardless of case.
    const Case cases[] = {
        {nullptr, "Default", nullptr, nullptr, 2, 3}, {nullptr, "Default", "", "", 0, 0},
        {nullptr, "Default", "abc", "4x", 0, 4},      {"Mine", "Mine", "5", "7", 5, 7},
        {"Mine", "Default", "5", "7", 2, 3}, // another title's counts are not read
        {"default", "DEFAULT", "6", "1", 6, 1},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        m_view.reset();
        if (c.curTitle)
            Write("Option", "CurTitle", c.curTitle);
        if (c.column)
            Write(c.section, "Column", c.column);
        if (c.line)
            Write(c.section, "Line", c.line);
        // Built directly, without OnInitialUpdate, so the counts can only come from the
        // constructor.
        CVylcardView view;
        EXPECT_EQ(view.m_nColumns, c.columns) << c.section << " " << (c.column ? c.column : "-");
        EXPECT_EQ(view.m_nRows, c.rows);
        EXPECT_FALSE(view.m_bItemDlgOpen);
    }
}

TEST_F(ViewState, TheInitialUpdateFixesUnitsAndScrollSize) {
    CVylcardView& view = View();
    EXPECT_EQ(view.m_nViewMapMode, MM_LOENGLISH);
    EXPECT_EQ(view.m_sizeTotal.cx, 760);
    EXPECT_EQ(view.m_sizeTotal.cy, 1195);
    EXPECT_EQ(view.GetMapMode(), MM_LOENGLISH);
    // The scroll range is that size in the screen's pixels, hundredths of an inch rounded.
    const auto pixels = [](int hundredths, int dpi) { return (hundredths * dpi + 50) / 100; };
    // Adding 50 before the division rounds to nearest: at 96 dpi, 760 becomes 729.6 and so 730.
    EXPECT_EQ(view.GetTotalDeviceSize(),
              CSize(pixels(760, view.PaintDpiX()), pixels(1195, view.PaintDpiY())));
}

TEST_F(ViewState, IsDynamicallyCreatableWithItsOwnMessageMap) {
    const CRuntimeClass* rc = RUNTIME_CLASS(CVylcardView);
    EXPECT_STREQ(rc->m_lpszClassName, "CVylcardView");
    EXPECT_TRUE(rc->IsDerivedFrom(RUNTIME_CLASS(CScrollView)));
    // CreateObject hands over a heap object that the caller must delete.
    std::unique_ptr<CObject> made(rc->CreateObject());
    ASSERT_NE(dynamic_cast<CVylcardView*>(made.get()), nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), rc);
    const AFX_MSGMAP* map = static_cast<CVylcardView*>(made.get())->GetMessageMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->pBaseMap, CScrollView::GetThisMessageMap());
}

TEST_F(ViewState, MembersAre16BitAsTheDesignStoresThem) {
    CVylcardView& view = View();
    static_assert(sizeof(view.m_nSerial) == 2 && sizeof(view.m_nLabelWidth) == 2 &&
                  sizeof(view.m_bItemDlgOpen) == 2 && sizeof(view.m_sizeTotal.cx) == 2);
    // The view already exists; the new width reaches it in the Draw below.
    WriteTitle("Width", "40000");
    WriteTitle("Height", "100");
    CRecordingDC dc;
    Draw(dc);
    EXPECT_EQ(view.m_nLabelWidth, 40000 - 65536);
}
