#include "platform/ui/DataExchange.h"

#include "platform/text/QtText.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/Controls.h"

#include <QCheckBox>
#include <cstdio>
#include <cstdlib>

namespace {
QWidget* ControlWidget(CDataExchange* pDX, int nIDC) {
    CWnd* control = pDX->m_pDlgWnd ? pDX->m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    QWidget* widget = WidgetOf(control);
    if (!widget) {
        // A template without this control is a programming error, as on the old platform.
        std::fprintf(stderr, "data exchange: the dialog has no control %d\n", nIDC);
        std::abort();
    }
    return widget;
}
} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    ControlWidget(pDX, nIDC);
    // A text with no code page 932 form leaves value as it was.
    if (pDX->m_bSaveAndValidate) {
        // The controls hold only what code page 932 can (the edits refuse everything else).
        if (std::optional<CString> bytes = FromQString(control->Impl()->Text()))
            value = *bytes;
    } else {
        control->Impl()->SetText(ToQString(value));
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    auto* box = qobject_cast<QCheckBox*>(ControlWidget(pDX, nIDC));
    if (!box)
        return;
    if (pDX->m_bSaveAndValidate)
        value = CheckOf(*box);
    else
        SetCheckOf(*box, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control) {
    QWidget* widget = ControlWidget(pDX, nIDC);
    // Attached once; later exchanges leave it be.
    if (WidgetOf(&control) == widget)
        return;
    // The dialog's own object for this control keeps its separate ControlImpl, so DetachControl
    // can bind the widget back to it later.
    control.AttachImpl(std::make_unique<ControlImpl>(widget));
    control.SetDlgCtrlID(static_cast<UINT>(nIDC));
    control.SetParentWnd(pDX->m_pDlgWnd);
    BindWnd(widget, &control);
}
