// What a draw could not do, in the window's words: a barcode text its kind cannot carry, a
// picture that cannot be read. The paint shows the first on the frame's status line.
#include "render/VylcardView.h"

#include "platform/text/CodePage.h"
#include "platform/ui/FrameWnd.h"

CString CVylcardView::DrawProblemText(const CDrawProblem& problem) {
    if (problem.kind == "data")
        return problem.line > 0
                   ? FormatString(Sjis("データファイル「%s」を読めません（%lld 行目）。"),
                                  problem.text.c_str(), static_cast<long long>(problem.line))
                   : FormatString(Sjis("データファイル「%s」を読めません。"), problem.text.c_str());
    if (problem.kind.empty())
        return FormatString(Sjis("画像 %s のファイル「%s」を読めません。"), problem.item.c_str(),
                            problem.text.c_str());
    return FormatString(Sjis("項目「%s」の内容「%s」は %s にできません。"), problem.item.c_str(),
                        problem.text.c_str(), problem.kind.c_str());
}

void CVylcardView::ShowDrawProblems(CDC* pDC) {
    if (pDC->IsPrinting() || m_drawProblems.empty() || !IsWindow())
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetMessageText(DrawProblemText(m_drawProblems.front()));
}
