#pragma once
// Ids of the program's commands and resources.

#include "dialogs/AboutBoxIds.h" // IDC_ABOUT_NOTICE, IDC_ABOUT_VERSION
#include "platform/ui/AfxRes.h"
#include "render/CommandIds.h" // ID_ITEM_INPUT, ID_OPTIONS, IDR_CONTEXTMENU

// Registers the menus, accelerators, strings, toolbar bitmap and icon (once).
void RegisterVylcardResources();

// The buttons of the toolbar, ID_SEPARATOR for a gap, and the panes of the status bar.
extern const UINT kToolbarButtons[13];
extern const UINT kStatusIndicators[5];
