#pragma once
// The seam through which tests see and answer what would otherwise need a person: message boxes,
// beeps, the colour and file dialogs and modal dialogs. With no handler installed, the real thing
// happens (a message box is shown, the platform beeps, the colour dialog runs).
//
// CUiRecorder installs recording handlers for its lifetime: every message box is recorded and
// answered with IDOK without being shown, beeps are counted, the colour dialog is answered with
// the colour queued for it (or cancelled when none is queued), and each modal dialog, once it is
// initialised and its loop runs, is handed to the hook the test set for it.

#include "platform/WinTypes.h"
#include "platform/text/String.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDialog;

namespace ui_seam {
using MessageBoxHandler =
    std::function<int(const CString& text, const CString& caption, UINT type)>;
using BeepHandler = std::function<void(UINT type)>;
// The chosen colour, or nullopt for Cancel.
using ColorDialogHandler = std::function<std::optional<COLORREF>(COLORREF initial, DWORD flags)>;
// The file chosen (UTF-8), or nullopt for Cancel; given where the dialog starts and its filter.
using FileDialogHandler =
    std::function<std::optional<std::string>(const std::string& startUtf8, const CString& filter)>;
// Called inside the modal loop of every CDialog::DoModal, once the dialog is initialised.
using ModalHook = std::function<void(CDialog& dialog)>;

struct Handlers {
    MessageBoxHandler messageBox;
    BeepHandler beep;
    ColorDialogHandler colorDialog;
    FileDialogHandler fileDialog;
    ModalHook modal;
};
// The handlers in place now, for tests to set and the platform to ask.
Handlers& Installed();
} // namespace ui_seam

class CUiRecorder {
public:
    struct Event {
        enum class Kind { Beep, MessageBox, ColorDialog, FileDialog };
        Kind kind;
        CString text;    // message box text (code page 932); the file dialog's start (UTF-8)
        CString caption; // message box caption; the file dialog's filter
        COLORREF initialColor = 0;
        DWORD flags = 0;
    };

    CUiRecorder();
    ~CUiRecorder();
    CUiRecorder(const CUiRecorder&) = delete;
    CUiRecorder& operator=(const CUiRecorder&) = delete;

    // Everything in the order it happened.
    const std::vector<Event>& Events() const { return m_events; }
    std::vector<CString> MessageTexts() const;
    int BeepCount() const;
    void Clear() { m_events.clear(); }

    // The next colour dialog ends with OK and this colour; without one queued it is cancelled.
    void AnswerColorDialog(COLORREF color) { m_colors.push_back(color); }
    // The next file dialog ends with OK and this path (UTF-8); without one queued it is
    // cancelled.
    void AnswerFileDialog(std::string pathUtf8) { m_files.push_back(std::move(pathUtf8)); }

    // Runs inside each modal dialog's loop; a dialog the hook leaves open is cancelled after it
    // returns, so that a test never hangs.
    void OnModal(ui_seam::ModalHook hook);

private:
    std::vector<Event> m_events;
    std::deque<COLORREF> m_colors;
    std::deque<std::string> m_files;
};
