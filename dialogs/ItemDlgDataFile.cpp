// The item dialog's data file buttons: "ﾃﾞｰﾀﾌｧｲﾙ..." binds the title to a CSV or TSV file (its
// "DataFile" key) once the file reads, and "解除" unbinds it. A file that cannot be read is told
// with the reader's words and not bound; a path the profile's code page cannot keep is refused.
#include "dialogs/ItemDlg.h"
#include "dialogs/ItemDlgIds.h"
#include "dialogs/ModalScope.h"
#include "dialogs/Refuse.h"
#include "dialogs/ShownCp932.h"

#include "platform/text/CodePage.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WinApp.h"
#include "render/VylcardView.h"
#include "settings/DataBinding.h"
#include "settings/DataSource.h"

#include <algorithm>
#include <optional>
#include <string>

using namespace ItemDlgIds;

namespace {
// The file's own name, without its folders.
CString FileNameOf(const CString& path) {
    // '/' is never the second byte of a code page 932 character.
    const std::size_t slash = path.bytes().rfind('/');
    return slash == std::string::npos ? path : CString(path.bytes().substr(slash + 1));
}

// A path the profile can keep as one value: code page 932, and no control character (a line
// break would end the value and start a line of its own in the file).
std::optional<CString> StorablePath(const std::string& utf8) {
    if (std::any_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return std::nullopt;
    return Utf8ToCp932(utf8);
}
} // namespace

void CItemDlg::ShowDataFile() {
    if (m_pView != nullptr)
        m_pView->ReloadTitleData();
    UpdateRowLine();
    const CString path = ReadDataFile(m_strTitle);
    if (CWnd* name = GetDlgItem(IDC_DATA_NAME))
        name->SetWindowText(FileNameOf(path));
    if (CWnd* unbind = GetDlgItem(IDC_UNBIND_DATA))
        unbind->EnableWindow(path.IsEmpty() ? FALSE : TRUE);
}

void CItemDlg::OnChooseDataFile() {
    const CModalScope modal(m_nModal);
    CFileDialog dialog(Sjis("データファイルの選択"),
                       Sjis("データファイル (*.csv *.tsv *.txt);;すべてのファイル (*)"),
                       Cp932ToUtf8(ReadDataFile(m_strTitle)), this);
    if (dialog.DoModal() != IDOK)
        return;
    const std::string chosen = dialog.GetPathUtf8();
    const std::optional<CString> stored = StorablePath(chosen);
    if (!stored) {
        Refuse(*this, Sjis("このファイルの場所（") + ShownCp932(chosen, true) +
                          Sjis("）には、設定ファイルに書けない文字が含まれています。\n"
                               "シフトJISで書ける名前の場所に置いてから選んでください。"));
        return;
    }
    CDataProblem problem;
    const std::unique_ptr<CDataSource> source = CDataSource::Open(chosen, problem);
    if (!source) {
        CVylcardView::CDrawProblem told{CString(kKeyDataFile), *stored, problem.Reason(), "data",
                                        problem.line};
        Refuse(*this, CVylcardView::DrawProblemText(told) + "\n" + CString(problem.Reason()) +
                          Sjis("\n\nデータファイルは設定していません。"));
        return;
    }
    BindDataFile(*stored);
    // Bound all the same: the texts may be typed for it next; printing refuses until they fit.
    if (const std::optional<CString> missing = MissingColumn(m_strTitle, *source))
        MessageBox(Sjis("データファイルに「") + *missing +
                   Sjis("」の列がありません。この列を使う項目は、列を直すまで印刷できません。"));
}

void CItemDlg::OnUnbindDataFile() {
    if (ReadDataFile(m_strTitle).IsEmpty())
        return;
    BindDataFile(""); // empty means none; the old program never reads the key
}

void CItemDlg::BindDataFile(const CString& path) {
    AfxGetApp()->WriteProfileString(m_strTitle, kKeyDataFile, path);
    if (m_pView != nullptr)
        m_pView->m_nFirstScreenRow = 0;
    ShowDataFile();
    Redraw();
}
