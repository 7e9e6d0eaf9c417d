/*
 * Holds the one set of handlers for the process and a recorder that fills it. Its handlers log
 * each call in m_events and then answer, the dialogs from queues that the test fills beforehand.
 */
#include "platform/ui/TestSeam.h"

#include <algorithm>

ui_seam::Handlers& ui_seam::Installed() {
    static Handlers handlers;
    return handlers;
}

CUiRecorder::CUiRecorder() {
    ui_seam::Handlers& installed = ui_seam::Installed();
    // The handlers capture this, so the recorder must stay in place while they are installed.
    installed.messageBox = [this](const CString& text, const CString& caption, UINT) {
        m_events.push_back({Event::Kind::MessageBox, text, caption});
        return IDOK;
    };
    installed.beep = [this](UINT) { m_events.push_back({Event::Kind::Beep, {}, {}}); };
    installed.colorDialog = [this](COLORREF initial, DWORD flags) -> std::optional<COLORREF> {
        // Recorded before the queue is looked at, so a cancelled dialog appears among the events
        // too.
        m_events.push_back({Event::Kind::ColorDialog, {}, {}, initial, flags});
        if (m_colors.empty())
            return std::nullopt;
        const COLORREF chosen = m_colors.front();
        m_colors.pop_front();
        return chosen;
    };
    installed.fileDialog = [this](const std::string& start,
                                  const CString& filter) -> std::optional<std::string> {
        Event event{Event::Kind::FileDialog, CString(start), filter};
        m_events.push_back(event);
        if (m_files.empty())
            return std::nullopt;
        std::string chosen = m_files.front();
        m_files.pop_front();
        return chosen;
    };
}

CUiRecorder::~CUiRecorder() {
    // Empties the whole set, the modal hook included; handlers installed before the recorder do
    // not come back.
    ui_seam::Installed() = {};
}

std::vector<CString> CUiRecorder::MessageTexts() const {
    std::vector<CString> texts;
    for (const Event& e : m_events)
        if (e.kind == Event::Kind::MessageBox)
            texts.push_back(e.text);
    return texts;
}

int CUiRecorder::BeepCount() const {
    return static_cast<int>(std::count_if(m_events.begin(), m_events.end(), [](const Event& e) {
        return e.kind == Event::Kind::Beep;
    }));
}

void CUiRecorder::OnModal(ui_seam::ModalHook hook) {
    ui_seam::Installed().modal = std::move(hook);
}
