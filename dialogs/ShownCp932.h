#pragma once
// Text from outside (label templates, a chosen file's path) as a dialog shows it, in code page
// 932: "?" for each character that code page has no form for, and with `controlsToo` for each
// control character as well.
#include "platform/text/CodePage.h"

#include <algorithm>
#include <string>

inline CString ShownCp932(const std::string& utf8, bool controlsToo = false) {
    const auto isControl = [](unsigned char c) { return c < 0x20 || c == 0x7f; };
    if (!controlsToo || std::none_of(utf8.begin(), utf8.end(), isControl))
        if (std::optional<CString> whole = Utf8ToCp932(utf8))
            return *whole;
    CString shown;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::optional<CString> one = Utf8ToCp932(utf8.substr(at, length));
        shown += one && !(controlsToo && isControl(lead)) ? *one : CString("?");
        at += length;
    }
    return shown;
}
