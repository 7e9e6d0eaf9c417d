#pragma once
// CPicture: a PNG, JPEG or SVG file to be placed on a label with CDC::DrawPicture. SVG pictures
// stay vector drawings on every surface that can hold them (PDF, SVG); PNG and JPEG keep their
// transparency. Loaded pictures are shared by path within the process and read again when the
// file's size or modification time changes, so a draw of many labels reads each file once.

#include "platform/Status.h"

#include <memory>
#include <string>

class CPicture {
public:
    struct Impl;
    using Loaded = Result<std::shared_ptr<const CPicture>>;
    // The picture at path, or the failure naming the path, with the reason in English ("no such
    // file", "not a PNG, JPEG or SVG picture", ...).
    static Loaded Load(const std::string& path);
    // The same from a file's bytes, not kept (for the tests and the fuzz target); the failure
    // names no file.
    static Loaded FromBytes(const std::string& bytes);

    explicit CPicture(std::unique_ptr<Impl> impl);
    ~CPicture();

    bool IsVector() const;
    // Its own size in hundredths of an inch (pixels at the file's resolution, 96 dpi when it
    // gives none; an SVG's own width and height at 96 units an inch).
    int NaturalWidth() const;
    int NaturalHeight() const;
    const Impl& Data() const { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};
