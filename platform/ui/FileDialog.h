#pragma once
// CFileDialog: the platform's dialog that chooses an existing file to open. It starts at a path
// (its folder, with the file chosen) and offers the files its filter names. Tests answer it
// through ui/TestSeam.h.
//
// The path chosen is given in UTF-8, as the file system holds it: the caller decides whether the
// profile's code page can keep it.

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/Dialog.h"

#include <string>

class CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // caption and filter in code page 932; the filter as "名前 (*.csv *.tsv)", entries
    // separated by ";;"; startUtf8 may be empty.
    CFileDialog(const CString& caption, const CString& filter, std::string startUtf8,
                CWnd* parent = nullptr);
    // IDOK with a file chosen, else IDCANCEL.
    int DoModal() override;
    const std::string& GetPathUtf8() const { return m_path; }

private:
    CString m_caption;
    CString m_filter;
    std::string m_start;
    CWnd* m_parent;
    std::string m_path;
};
