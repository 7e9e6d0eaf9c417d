/*
 * Routes the view's commands and mouse messages to their handlers and gives a new view its
 * starting state. Construction needs only the profile, while the scroll range and stored zoom wait
 * for OnInitialUpdate, when the window exists. OnDraw reads the label counts again, so those read
 * here are just a starting point.
 */
#include "render/VylcardView.h"

#include "render/TitleDataFile.h"

#include "render/CommandIds.h"
#include "settings/KeySchema.h"
#include "settings/ProfileAccess.h"

IMPLEMENT_DYNCREATE(CVylcardView, CScrollView)

// The view's commands, their enabling and the mouse messages (VylcardViewCommands.cpp,
// VylcardViewItemInput.cpp); printing and preview are the framework's.
// clang-format off
BEGIN_MESSAGE_MAP(CVylcardView, CScrollView)
ON_COMMAND(ID_ITEM_INPUT, OnItemInput)
ON_COMMAND(ID_OPTIONS, OnOptions)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE, OnUpdateFileSave)
ON_UPDATE_COMMAND_UI(ID_FILE_SAVE_AS, OnUpdateFileSaveAs)
ON_UPDATE_COMMAND_UI(ID_FILE_OPEN, OnUpdateFileOpen)
ON_UPDATE_COMMAND_UI(ID_FILE_NEW, OnUpdateFileNew)
ON_UPDATE_COMMAND_UI(ID_ITEM_INPUT, OnUpdateItemInput)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateEditUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateEditRedo)
ON_COMMAND(ID_VIEW_ZOOM_IN, OnViewZoomIn)
ON_COMMAND(ID_VIEW_ZOOM_OUT, OnViewZoomOut)
ON_COMMAND(ID_VIEW_ZOOM_ACTUAL, OnViewZoomActual)
ON_COMMAND(ID_VIEW_ZOOM_FIT, OnViewZoomFit)
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, OnUpdateFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateFilePrint)
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()
// clang-format on

namespace {
// Fixed, whatever the title's label size and counts come to.
constexpr std::int16_t kScrollWidth = 760;   // 7.60 inch
constexpr std::int16_t kScrollHeight = 1195; // 11.95 inch
} // namespace

CVylcardView::CVylcardView() {
    const CString title = ReadCurrentTitle();
    m_nColumns = ReadDecimal(title, kKeyColumn, kDefaultColumn);
    m_nRows = ReadDecimal(title, kKeyLine, kDefaultLine);
    m_bItemDlgOpen = FALSE;
    m_pTitleData = std::make_unique<CTitleDataFile>();
}

// Defined here because the header only forward-declares CTitleDataFile, and unique_ptr needs the
// complete type to delete it.
CVylcardView::~CVylcardView() = default;

void CVylcardView::OnInitialUpdate() {
    m_sizeTotal.cx = kScrollWidth;
    m_sizeTotal.cy = kScrollHeight;
    // Set before SetScrollSizes uses it; OnDraw passes the same member to SetMapMode, so scrolling
    // and drawing both count in hundredths of an inch.
    m_nViewMapMode = MM_LOENGLISH;
    SetScrollSizes(m_nViewMapMode, m_sizeTotal);
    ZoomStoredOnce();
}
