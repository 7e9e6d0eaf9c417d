#pragma once
// Platform-private: the application-wide event hook. It turns a user's keys into the frame's
// accelerator commands, checks the profile against its file once per batch of handled messages,
// and runs the frames' idle-time enabling once the batch has been handled.

class CFrameWnd;

// Installs the hook on the running toolkit application (once).
void AfxInstallAppEvents();
// Checks the profile against its file; a change that another program made marks the sheet for
// a redraw at the next idle time. True when the file was read again.
bool AfxRevalidateProfile();
// A message the program handles begins: the profile is checked against its file, and the writes
// from here on are a new step of the undo history.
void AfxBeginMessage();
// Idle-time enabling runs soon (coalesced: once per batch of events).
void AfxScheduleIdle();
// Frames that the idle-time enabling visits.
void AfxRegisterFrame(CFrameWnd* frame);
void AfxUnregisterFrame(CFrameWnd* frame);
