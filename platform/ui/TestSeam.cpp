#include "platform/ui/TestSeam.h"

#include <algorithm>

namespace {
ui_seam::MessageBoxHandler g_messageBox;
ui_seam::BeepHandler g_beep;
ui_seam::ColorDialogHandler g_colorDialog;
ui_seam::FileDialogHandler g_fileDialog;
ui_seam::ModalHook g_modalHook;
} // namespace

namespace ui_seam {
void SetMessageBoxHandler(MessageBoxHandler handler) {
    g_messageBox = std::move(handler);
}
void SetBeepHandler(BeepHandler handler) {
    g_beep = std::move(handler);
}
void SetColorDialogHandler(ColorDialogHandler handler) {
    g_colorDialog = std::move(handler);
}
void SetFileDialogHandler(FileDialogHandler handler) {
    g_fileDialog = std::move(handler);
}
void SetModalHook(ModalHook hook) {
    g_modalHook = std::move(hook);
}
const MessageBoxHandler& MessageBoxHandlerNow() {
    return g_messageBox;
}
const BeepHandler& BeepHandlerNow() {
    return g_beep;
}
const ColorDialogHandler& ColorDialogHandlerNow() {
    return g_colorDialog;
}
const FileDialogHandler& FileDialogHandlerNow() {
    return g_fileDialog;
}
const ModalHook& ModalHookNow() {
    return g_modalHook;
}
} // namespace ui_seam

CUiRecorder::CUiRecorder() {
    ui_seam::SetMessageBoxHandler([this](const CString& text, const CString& caption, UINT) {
        m_events.push_back({Event::Kind::MessageBox, text, caption});
        return IDOK;
    });
    ui_seam::SetBeepHandler([this](UINT) { m_events.push_back({Event::Kind::Beep, {}, {}}); });
    ui_seam::SetColorDialogHandler(
        [this](COLORREF initial, DWORD flags) -> std::optional<COLORREF> {
            m_events.push_back({Event::Kind::ColorDialog, {}, {}, initial, flags});
            if (m_colors.empty())
                return std::nullopt;
            const COLORREF chosen = m_colors.front();
            m_colors.pop_front();
            return chosen;
        });
    ui_seam::SetFileDialogHandler(
        [this](const std::string& start, const CString& filter) -> std::optional<std::string> {
            Event event{Event::Kind::FileDialog, CString(start), filter};
            m_events.push_back(event);
            if (m_files.empty())
                return std::nullopt;
            std::string chosen = m_files.front();
            m_files.pop_front();
            return chosen;
        });
}

CUiRecorder::~CUiRecorder() {
    ui_seam::SetMessageBoxHandler({});
    ui_seam::SetBeepHandler({});
    ui_seam::SetColorDialogHandler({});
    ui_seam::SetFileDialogHandler({});
    ui_seam::SetModalHook({});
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
    ui_seam::SetModalHook(std::move(hook));
}
