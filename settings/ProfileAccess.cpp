/*
 * Reads design values through the application object's profile calls and narrows the numbers to 16
 * bits.
 */
#include "settings/ProfileAccess.h"

#include "platform/text/Int16.h"
#include "platform/ui/WinApp.h"
#include "settings/KeySchema.h"

CString ReadCurrentTitle() {
    return AfxGetApp()->GetProfileString(kSectionOption, kKeyCurTitle, kDefaultCurTitle);
}

std::int16_t ReadDecimal(const char* section, const char* key, const char* def) {
    return Atoi16(AfxGetApp()->GetProfileString(section, key, def));
}

// The wrap makes a stored 65535 come back as -1.
std::int16_t ReadInteger(const char* section, const char* key, int def) {
    return Wrap16(AfxGetApp()->GetProfileInt(section, key, def));
}
