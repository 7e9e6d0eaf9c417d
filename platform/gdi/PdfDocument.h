#pragma once
// Platform-private: a PDF file written as it is drawn. Each page's content is deflated into the
// file while the page is drawn, so a page of any size costs the memory of a few buffers; fonts
// are embedded once per file, as subsets, when the file is finished.

#include "platform/Status.h"
#include "platform/gdi/PdfFont.h"

#include <QByteArray>
#include <QImage>
#include <QRawFont>
#include <QString>

#include <zlib.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CPdfDocument {
public:
    CPdfDocument() = default;
    ~CPdfDocument();
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;

    // Writes the file to an open descriptor (which stays open); false with Error() when it
    // cannot be written to.
    Status Open(int descriptor);
    // Starts a page of this size in points; the page before it, if any, is ended.
    void BeginPage(double widthPoints, double heightPoints);
    // The page's content operators, appended.
    void Content(const char* data, std::size_t size);
    void Content(const QByteArray& data) { Content(data.constData(), std::size_t(data.size())); }
    // The content not yet compressed, to append to in place; Wrote() after appending.
    QByteArray& Out() { return m_pending; }
    void Wrote();
    // The name the page's content gives the font (its object number), noted as used on the page;
    // 0 for a font that cannot be embedded.
    int FontFor(const QRawFont& font);
    CPdfFont& Font(int id);
    // The name of an image drawn on the page (its object number), written into the file at once.
    // An image drawn again (the same picture on every label) is the same object: it is written
    // once per file, keyed by the source image and the part of it drawn.
    int ImageFor(const QImage& source, const QRect& part);
    // Ends the last page and writes the fonts, the page tree and the file's index; false with
    // Error() when anything could not be written.
    Status Finish(const QString& title, const QString& creator);
    // The first failure of the writes so far: the painter's calls return nothing, so the page
    // output looks here between pages. Its failures name no file (the output knows it).
    const Status& State() const { return m_state; }
    bool IsOpen() const { return m_file != nullptr; }

private:
    int Reserve() {
        m_offsets.push_back(0);
        return static_cast<int>(m_offsets.size());
    }
    void Write(const char* data, std::size_t size);
    void Write(const QByteArray& data) { Write(data.constData(), std::size_t(data.size())); }
    void WriteObject(int id, const QByteArray& body);
    void Deflate(int flush);
    void EndPage();

    std::FILE* m_file = nullptr;
    void Fail(std::string reason, int error = 0) {
        if (m_state)
            m_state = Status::Failed("", std::move(reason), error);
    }

    Status m_state;
    long long m_written = 0;
    std::vector<long long> m_offsets; // of objects 1, 2, ...; 0 until written
    int m_catalog = 0, m_pages = 0;
    std::vector<int> m_pageIds;

    // The page being drawn.
    bool m_inPage = false;
    double m_width = 0, m_height = 0;
    int m_contentId = 0, m_lengthId = 0;
    long long m_contentStart = 0;
    std::set<int> m_pageFonts, m_pageImages;
    std::map<std::pair<qint64, std::array<int, 4>>, int> m_images; // written, by source and part
    z_stream m_zip{};
    bool m_zipOpen = false;
    std::vector<unsigned char> m_zipOut;
    QByteArray m_pending;                                     // content not yet deflated
    std::vector<std::pair<int, QByteArray>> m_pendingObjects; // written after the page's content

    struct FontEntry {
        int id;
        std::unique_ptr<CPdfFont> font;
    };
    std::vector<FontEntry> m_fonts;
    std::vector<QRawFont> m_fontKeys; // the same order as m_fonts
    std::size_t m_lastFont = 0;
};
