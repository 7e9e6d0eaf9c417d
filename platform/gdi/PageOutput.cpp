/*
 * Anchors the output interface's destructor and derives per-page file names by string work alone.
 */
#include "platform/gdi/PageOutput.h"

CPageOutput::~CPageOutput() = default;

std::string PageFileName(const std::string& path, int page, int pageCount) {
    if (pageCount <= 1)
        return path;
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot in a folder's name, or right after the last slash, starts no extension: "a.b/out"
    // becomes "a.b/out-2" for page 2.
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    const std::string suffix = "-" + std::to_string(page);
    if (!hasExtension)
        return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}
