#pragma once
// Print preview: a window that shows the pages the print would produce, each drawn by the view's
// OnPrint with its own page number (through the print loop's page step), one or two pages at a
// time, with next and previous page, zoom, print from the preview, and close. The number of
// pages shown is kept as "PreviewPages" in section "Settings" of the application's profile.

#include "platform/gdi/DC.h"

#include <memory>

class CView;

class CPrintPreview {
public:
    // Prepares a preview job through the view (OnPreparePrinting with the current printer, no
    // dialog) and opens the window on its first page; null when the view refuses the job.
    static CPrintPreview* Open(CView* view);
    // The preview opened last, or null.
    static CPrintPreview* Current();

    ~CPrintPreview();
    CPrintPreview(const CPrintPreview&) = delete;
    CPrintPreview& operator=(const CPrintPreview&) = delete;

    bool IsOpen() const;
    int CurrentPage() const;
    int FirstPage() const;
    int LastPage() const;
    int PagesShown() const; // 1 or 2

    void NextPage();
    void PrevPage();
    void SetPagesShown(int pages);
    // 0: whole page in the window; 1: real size; 2: twice the real size.
    int ZoomLevel() const;
    void ZoomIn();
    void ZoomOut();
    // Closes the preview and runs the view's print command.
    void Print();
    void Close();

    // Draws page `page` as the window shows it, on any printing surface.
    void DrawPage(CDC* dc, int page);

    struct Impl;

private:
    explicit CPrintPreview(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
