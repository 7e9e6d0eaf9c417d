#pragma once
// For the tests of our PDF writer: the device opened on a new file, and the PDF tools' output.

#include "platform/gdi/PdfPaintDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

// Opens the device on a new file at path; the device keeps a descriptor of its own.
inline bool OpenOn(CPdfPaintDevice& device, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool opened = fd >= 0 && device.Open(fd).Ok();
    if (fd >= 0)
        ::close(fd);
    return opened;
}

// What a shell command line prints on standard output (its errors are dropped).
inline std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return out;
}
