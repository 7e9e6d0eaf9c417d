#pragma once
// The batch printer's page observer: it re-reads the profile when the file changed (once per
// page, so a long run sees edits as the program does) and, on a terminal, shows which page is
// being printed.

#include "platform/profile/ProfileStore.h"
#include "platform/ui/PrintLoop.h"

class CBatchProgress : public CPrintProgress {
public:
    CBatchProgress(CProfileStore& profile, bool show) : m_profile(profile), m_show(show) {}
    bool OnPage(int page, int index, int count) override;
    // Ends the progress line.
    void Finish();

private:
    CProfileStore& m_profile;
    bool m_show;
    bool m_shown = false;
};
