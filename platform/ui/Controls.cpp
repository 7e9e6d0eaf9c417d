#include "platform/ui/Controls.h"

#include "platform/text/CodePage.h"
#include "platform/ui/ControlImpl.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

// The dialog's window owns the widget; the object only lets go of it.
CControlWnd::~CControlWnd() {
    DetachControl(*this);
}

int CompareListText(const CString& a, const CString& b) {
    const int n = std::min(a.GetLength(), b.GetLength());
    bool trailByte = false;
    for (int i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (!trailByte) {
            // Only single-byte letters fold; a trail byte in the letters' range is no letter.
            if (ca >= 'A' && ca <= 'Z')
                ca = static_cast<unsigned char>(ca - 'A' + 'a');
            if (cb >= 'A' && cb <= 'Z')
                cb = static_cast<unsigned char>(cb - 'A' + 'a');
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
        trailByte = !trailByte && IsCp932LeadByte(ca);
    }
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}
