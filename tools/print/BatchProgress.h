#pragma once
// The batch printer's page observer: on a terminal, it shows which page is being printed.

#include "platform/ui/PrintLoop.h"

class CBatchProgress : public CPrintProgress {
public:
    explicit CBatchProgress(bool show) : m_show(show) {}
    bool OnPage(int page, int index, int count) override;
    // Ends the progress line.
    void Finish();

private:
    bool m_show;
    bool m_shown = false;
};
