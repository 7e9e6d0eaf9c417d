#pragma once
// ZEvaveruDer: the document. It holds no data: every value of the program lives in the profile.

#include "platform/ui/Document.h"

class ZEvaveruDer : public CDocument {
    DECLARE_DYNCREATE(ZEvaveruDer)
    DECLARE_MESSAGE_MAP()
public:
    ZEvaveruDer();
    ~ZEvaveruDer() override;

    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;
};
