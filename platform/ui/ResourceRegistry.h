#pragma once
// The program's resources by id: the application registers its menus, accelerator tables,
// strings, bitmaps and icons at start-up, and the framework loads them by id as the old platform
// loaded them from the executable. The framework's own strings are registered by the platform.

#include "platform/WinTypes.h"
#include "platform/text/String.h"
#include "platform/ui/MenuResource.h"

#include <cstddef>
#include <vector>

struct StringResource {
    UINT id;
    const char* text; // UTF-8
};

void AfxRegisterMenu(UINT id, std::vector<MenuItemResource> items);
void AfxRegisterAccelerators(UINT id, std::vector<AccelResource> table);
// The table must live as long as the program (a static array).
void AfxRegisterStrings(const StringResource* table, std::size_t count);
// Images in the XPM text form; the arrays must live as long as the program.
void AfxRegisterBitmap(UINT id, const char* const* xpm);
void AfxRegisterIcon(UINT id, const char* const* xpm);

// Null when no resource has the id.
const std::vector<MenuItemResource>* AfxFindMenu(UINT id);
const std::vector<AccelResource>* AfxFindAccelerators(UINT id);
const char* const* AfxFindBitmap(UINT id);
const char* const* AfxFindIcon(UINT id);

// The string with the id in code page 932; FALSE (and out empty) when there is none.
BOOL AfxLoadString(UINT id, CString& out);
CString AfxLoadString(UINT id);
