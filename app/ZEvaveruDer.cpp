#include "app/ZEvaveruDer.h"

IMPLEMENT_DYNCREATE(ZEvaveruDer, CDocument)

// clang-format off
BEGIN_MESSAGE_MAP(ZEvaveruDer, CDocument)
END_MESSAGE_MAP()
// clang-format on

ZEvaveruDer::ZEvaveruDer() = default;
ZEvaveruDer::~ZEvaveruDer() = default;

BOOL ZEvaveruDer::OnNewDocument() {
    return CDocument::OnNewDocument();
}

// Nothing is stored in either direction.
void ZEvaveruDer::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
    } else {
    }
}
