/*
 * Writes a PDF file from front to back without seeking: objects get their numbers before their
 * bodies exist, and the offset of each body is noted for the index at the end. Drawing appends
 * operators to a pending buffer that is deflated into the file in chunks. Images met on the way
 * wait until the page's stream is closed, fonts until Finish. Open must come first, then BeginPage
 * with its content and its font and image lookups, then Finish. Writes return nothing; the first
 * failure is kept in the state that Open and Finish return.
 */
#include "platform/gdi/PdfDocument.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
constexpr std::size_t kPendingLimit = 1 << 16;
constexpr std::size_t kZipChunk = 1 << 16;

QByteArray TextString(const QString& text) {
    // UTF-16 with its byte order mark, each byte escaped as PDF strings allow.
    QByteArray out = "<FEFF";
    // Four hex digits per UTF-16 unit: "A" gives <FEFF0041>, and a character beyond the basic
    // plane gives its two surrogates.
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    return out + '>';
}
} // namespace

CPdfDocument::~CPdfDocument() {
    if (m_zipOpen)
        deflateEnd(&m_zip);
    // Still open only when the document is dropped before Finish, which sets the stream to null.
    if (m_file)
        std::fclose(m_file);
}

Status CPdfDocument::Open(int descriptor) {
    // A buffered stream of a descriptor of its own: closing it leaves the caller's open, so the
    // caller decides what becomes of the file (OutputFile.h).
    const int own = descriptor >= 0 ? ::dup(descriptor) : -1;
    m_file = own >= 0 ? ::fdopen(own, "wb") : nullptr;
    if (m_file == nullptr) {
        // errno is read before Fail and close can change it. A negative descriptor made no system
        // call, so it gets an error number of its own.
        const int error = descriptor < 0 ? EBADF : errno;
        Fail(std::strerror(error), error);
        if (own >= 0)
            ::close(own);
        return m_state;
    }
    // The second line is a PDF comment of bytes above 127, which tells other programs that the
    // file is binary.
    static const char header[] = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
    Write(header, sizeof header - 1);
    // These become objects 1 and 2. The numbers are needed now because pages name the tree as
    // their parent long before Finish writes it.
    m_catalog = Reserve();
    m_pages = Reserve();
    m_zipOut.resize(kZipChunk);
    return m_state;
}

void CPdfDocument::Write(const char* data, std::size_t size) {
    if (m_file == nullptr || size == 0)
        return;
    if (std::fwrite(data, 1, size, m_file) != size)
        Fail(std::strerror(errno), errno);
    // The index offsets and the stream lengths come from this count, so output that went round
    // this method would shift them.
    m_written += static_cast<long long>(size);
}

void CPdfDocument::WriteObject(int id, const QByteArray& body) {
    // Object numbers start at 1 and slots at 0. The offset is taken before the write, and the call
    // must not come while a page's stream is open, or the object would land inside the compressed
    // data.
    m_offsets[std::size_t(id - 1)] = m_written;
    Write(QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n");
}

void CPdfDocument::BeginPage(double widthPoints, double heightPoints) {
    if (m_inPage)
        EndPage();
    m_inPage = true;
    m_width = widthPoints;
    m_height = heightPoints;
    // The content's compressed size is unknown until the page ends, so its /Length refers to a
    // second object that EndPage writes.
    m_contentId = Reserve();
    m_lengthId = Reserve();
    m_pageFonts.clear();
    m_pageImages.clear();
    // Noted by hand, because this object is written in pieces and not through WriteObject.
    m_offsets[std::size_t(m_contentId - 1)] = m_written;
    Write(QByteArray::number(m_contentId) + " 0 obj\n<< /Length " + QByteArray::number(m_lengthId) +
          " 0 R /Filter /FlateDecode >>\nstream\n");
    m_contentStart = m_written;
    // One compressor for the whole file, reset at every page: its state is a few hundred KB.
    if (!m_zipOpen) {
        m_zip = z_stream{};
        m_zipOpen = deflateInit(&m_zip, Z_DEFAULT_COMPRESSION) == Z_OK;
        if (!m_zipOpen)
            Fail("the compressor could not start");
    } else {
        deflateReset(&m_zip);
    }
}

void CPdfDocument::Content(const char* data, std::size_t size) {
    m_pending.append(data, qsizetype(size));
    Wrote();
}

void CPdfDocument::Wrote() {
    // Small appends gather up to 65536 bytes before they are compressed; EndPage deflates what
    // remains.
    if (std::size_t(m_pending.size()) >= kPendingLimit)
        Deflate(Z_NO_FLUSH);
}

void CPdfDocument::Deflate(int flush) {
    if (!m_zipOpen)
        return;
    m_zip.next_in = reinterpret_cast<Bytef*>(m_pending.data());
    m_zip.avail_in = static_cast<uInt>(m_pending.size());
    int status = Z_OK;
    // A full output buffer means more may be waiting, so the loop goes round again. With Z_FINISH
    // it also runs until zlib stops answering Z_OK, that is, until the stream's end has been
    // written out. An empty page still needs that end, so empty pending content is no reason to
    // skip the call.
    do {
        m_zip.next_out = m_zipOut.data();
        m_zip.avail_out = static_cast<uInt>(m_zipOut.size());
        status = deflate(&m_zip, flush);
        Write(reinterpret_cast<const char*>(m_zipOut.data()), m_zipOut.size() - m_zip.avail_out);
    } while (m_zip.avail_out == 0 || (flush == Z_FINISH && status == Z_OK));
    m_pending.truncate(0); // the buffer is kept for the next content
}

void CPdfDocument::EndPage() {
    Deflate(Z_FINISH);
    // Measured before the newline that precedes "endstream", which is not part of the data.
    const long long length = m_written - m_contentStart;
    Write("\nendstream\nendobj\n", 18);
    WriteObject(m_lengthId, QByteArray::number(length));
    // The stream is closed, so the images gathered during the page can now be written as whole
    // objects.
    for (const auto& [id, body] : m_pendingObjects)
        WriteObject(id, body);
    m_pendingObjects.clear();
    QByteArray resources = "<< /ProcSet [/PDF /Text /ImageC]";
    if (!m_pageFonts.empty()) {
        resources += " /Font <<";
        // The resource name is the object number: font 5 is listed as "/F5 5 0 R", matching the
        // number FontFor gave the drawing code.
        for (int id : m_pageFonts)
            resources += " /F" + QByteArray::number(id) + ' ' + QByteArray::number(id) + " 0 R";
        resources += " >>";
    }
    if (!m_pageImages.empty()) {
        resources += " /XObject <<";
        for (int id : m_pageImages)
            resources += " /I" + QByteArray::number(id) + ' ' + QByteArray::number(id) + " 0 R";
        resources += " >>";
    }
    resources += " >>";
    // Reserved this late because nothing but the page tree refers to the page object, and Finish
    // writes the tree from m_pageIds.
    const int page = Reserve();
    WriteObject(page, "<< /Type /Page /Parent " + QByteArray::number(m_pages) +
                          " 0 R /MediaBox [0 0 " + QByteArray::number(m_width, 'f', 3) + ' ' +
                          QByteArray::number(m_height, 'f', 3) + "] /Contents " +
                          QByteArray::number(m_contentId) + " 0 R /Resources " + resources + " >>");
    m_pageIds.push_back(page);
    m_inPage = false;
}

// Tries the font used last, then searches the list, and adds an entry for a new one. The entry has
// id 0 if the font can't be embedded, the id of an earlier entry if it is the same face at another
// size, or else newly reserved numbers. m_fonts and m_fontKeys must grow together, since one index
// serves both.
int CPdfDocument::FontFor(const QRawFont& font) {
    std::size_t i = m_lastFont;
    if (i >= m_fontKeys.size() || !(m_fontKeys[i] == font)) {
        i = 0;
        while (i < m_fontKeys.size() && !(m_fontKeys[i] == font))
            ++i;
        if (i == m_fontKeys.size() && !CPdfFont::CanEmbed(font)) {
            m_fonts.push_back({0, nullptr});
            m_fontKeys.push_back(font);
        } else if (i == m_fontKeys.size()) {
            // The same face at another size is the same font of the file.
            std::size_t same = 0;
            // Entries without a CPdfFont are passed over, so the match is the entry that owns the
            // face's subset.
            while (same < m_fonts.size() &&
                   !(m_fonts[same].font != nullptr &&
                     m_fontKeys[same].familyName() == font.familyName() &&
                     m_fontKeys[same].styleName() == font.styleName() &&
                     m_fontKeys[same].fontTable("head") == font.fontTable("head")))
                ++same;
            int id = 0;
            if (same < m_fonts.size()) {
                id = m_fonts[same].id;
            } else {
                id = Reserve();
                // The numbers must be consecutive, because Finish finds a font's other objects by
                // adding to its id. On a first page whose content took 3 and 4, a font met before
                // any image starts at 5.
                for (int k = 1; k < CPdfFont::kObjectCount; ++k)
                    Reserve();
            }
            m_fonts.push_back(
                {id, same < m_fonts.size() ? nullptr : std::make_unique<CPdfFont>(font)});
            m_fontKeys.push_back(font);
        }
        m_lastFont = i;
    }
    const int id = m_fonts[i].id;
    // Noted on repeated lookups too, because BeginPage clears the set and the new page must list
    // the font again.
    if (id != 0)
        m_pageFonts.insert(id);
    return id;
}

CPdfFont& CPdfDocument::Font(int id) {
    for (FontEntry& entry : m_fonts)
        if (entry.id == id && entry.font)
            return *entry.font;
    return *m_fonts.front().font; // not reached: every id names a font with its subset
}

int CPdfDocument::ImageFor(const QImage& source, const QRect& part) {
    // Qt changes the cache key when an image's pixels are modified, so an altered picture becomes
    // a new object. Two separate loads of one picture also count as different.
    const auto key = std::make_pair(
        source.cacheKey(), std::array<int, 4>{part.x(), part.y(), part.width(), part.height()});
    if (const auto found = m_images.find(key); found != m_images.end()) {
        m_pageImages.insert(found->second);
        return found->second;
    }
    // This format has straight, not premultiplied, colours, as a PDF soft mask expects, and its
    // rows can be read as QRgb.
    const QImage image = source.copy(part).convertToFormat(QImage::Format_ARGB32);
    QByteArray colour, alpha;
    colour.reserve(qsizetype(image.width()) * image.height() * 3);
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            colour.append(char(qRed(row[x])))
                .append(char(qGreen(row[x])))
                .append(char(qBlue(row[x])));
            alpha.append(char(qAlpha(row[x])));
            opaque = opaque && qAlpha(row[x]) == 255;
        }
    }
    auto stream = [&](const QByteArray& data, const QByteArray& kind, const QByteArray& extra) {
        const int id = Reserve();
        // compressBound gives the worst-case size, so the data fits; the buffer is then cut to
        // what was used.
        QByteArray packed(qsizetype(compressBound(uLong(data.size()))), '\0');
        uLongf size = uLongf(packed.size());
        compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_DEFAULT_COMPRESSION);
        packed.resize(qsizetype(size));
        // The page's content is being written into the file: the image follows it.
        m_pendingObjects.push_back(
            {id, "<< /Type /XObject /Subtype /Image /Width " + QByteArray::number(image.width()) +
                     " /Height " + QByteArray::number(image.height()) + " /ColorSpace " + kind +
                     " /BitsPerComponent 8" + extra + " /Length " +
                     QByteArray::number(packed.size()) + " /Filter /FlateDecode >>\nstream\n" +
                     packed + "\nendstream"});
        return id;
    };
    QByteArray mask;
    // The mask is made first because the colour image's dictionary must name it: a mask numbered 7
    // goes with an image numbered 8. A single pixel with alpha below 255 is enough to need one.
    if (!opaque)
        mask = " /SMask " + QByteArray::number(stream(alpha, "/DeviceGray", {})) + " 0 R";
    const int id = stream(colour, "/DeviceRGB", mask);
    m_pageImages.insert(id);
    m_images.emplace(key, id);
    return id;
}

Status CPdfDocument::Finish(const QString& title, const QString& creator) {
    // Without a stream the failure of Open is returned, or a bare one if nothing had failed, as on
    // a second Finish.
    if (m_file == nullptr)
        return m_state.Ok() ? Status::Failed("", "") : m_state;
    if (m_inPage)
        EndPage();
    // Fonts wait until the last page has ended, since any page may still draw with them.
    for (const FontEntry& entry : m_fonts) {
        if (!entry.font)
            continue;
        const CPdfFont::Objects objects = entry.font->Write(entry.id);
        if (objects.font.isEmpty()) {
            Fail("a font could not be embedded");
            continue;
        }
        WriteObject(entry.id, objects.font);
        WriteObject(entry.id + 1, objects.descendant);
        WriteObject(entry.id + 2, objects.descriptor);
        WriteObject(entry.id + 3, objects.program);
        WriteObject(entry.id + 4, objects.toUnicode);
    }
    QByteArray kids;
    for (int id : m_pageIds)
        kids += QByteArray::number(id) + " 0 R ";
    WriteObject(m_pages, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                             QByteArray::number(qsizetype(m_pageIds.size())) + " >>");
    WriteObject(m_catalog, "<< /Type /Catalog /Pages " + QByteArray::number(m_pages) + " 0 R >>");
    const int info = Reserve();
    WriteObject(info, "<< /Title " + TextString(title) + " /Creator " + TextString(creator) +
                          " /Producer " + TextString(creator) + " >>");
    // Taken after the last object is written, so it is the offset of the word "xref" that
    // startxref must give.
    const long long xref = m_written;
    // The count is one above the number of objects, because entry 0 heads the list of free
    // numbers.
    QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size() + 1)) +
                       "\n0000000000 65535 f \n";
    // Readers rely on entries of exactly 20 bytes: offset 1234 becomes "0000001234 00000 n " and a
    // newline.
    for (long long offset : m_offsets)
        table += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    table += "trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size() + 1)) +
             " /Root " + QByteArray::number(m_catalog) + " 0 R /Info " + QByteArray::number(info) +
             " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    Write(table);
    // The header fills the file's first bytes, so no written object has offset 0; a zero marks a
    // number reserved and left without a body.
    for (long long offset : m_offsets)
        if (offset == 0)
            Fail("an object of the file was never written");
    // Buffered writes may fail only when they reach the disk, as when it is full, so both the
    // flush and the close are checked.
    if (std::fflush(m_file) != 0)
        Fail(std::strerror(errno), errno);
    if (std::fclose(m_file) != 0)
        Fail(std::strerror(errno), errno);
    // Keeps the destructor from closing the stream again, even when fclose reported a failure.
    m_file = nullptr;
    return m_state;
}
