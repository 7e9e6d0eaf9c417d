#include "platform/gdi/PngFile.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The file is written here rather than through libpng, whose one deflate stream reads the page's
// 100 MB on one core: the rows are cut into bands that are deflated side by side and joined into
// the one zlib stream a PNG holds (each band but the last ends on a byte boundary with a sync
// flush; their checksums combine). Every row uses the "up" filter and deflate runs at its fastest
// level in run-length mode: flat paper and long lines give rows of zeros, which that squeezes at a
// fraction of the cost of trying every filter on every row with the full string search.

namespace {

// A page of labels holds few colours (paper, ink, the edges of smoothed text), so many pages go
// as a palette of at most 256 colours: a third of the bytes of 24-bit pixels, every pixel's colour
// kept exactly. A page with more colours goes as 24-bit RGB.
class Palette {
public:
    // The index of rgb, added when new; -1 once a 257th colour turns up.
    int IndexOf(std::uint32_t rgb) {
        std::size_t slot = (rgb * 2654435761u) >> (32 - kSlotBits);
        while (true) {
            if (m_keys[slot] == kEmpty) {
                if (m_colours.size() == 256)
                    return -1;
                m_keys[slot] = rgb;
                m_values[slot] = static_cast<std::uint8_t>(m_colours.size());
                m_colours.push_back(rgb);
                return m_values[slot];
            }
            if (m_keys[slot] == rgb)
                return m_values[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
    }
    // The index of a colour already added (every colour of the page is, once it is known to
    // fit): a read only, so that bands can look colours up side by side.
    int Find(std::uint32_t rgb) const {
        std::size_t slot = (rgb * 2654435761u) >> (32 - kSlotBits);
        while (m_keys[slot] != rgb && m_keys[slot] != kEmpty)
            slot = (slot + 1) & (kSlots - 1);
        return m_keys[slot] == rgb ? m_values[slot] : 0;
    }
    const std::vector<std::uint32_t>& Colours() const { return m_colours; }

private:
    static constexpr int kSlotBits = 10;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    static constexpr std::uint32_t kEmpty = 0xffffffffu; // no 24-bit colour has its top byte set
    std::array<std::uint32_t, kSlots> m_keys = [] {
        std::array<std::uint32_t, kSlots> keys{};
        keys.fill(kEmpty);
        return keys;
    }();
    std::array<std::uint8_t, kSlots> m_values{};
    std::vector<std::uint32_t> m_colours;
};

// A pixel of a row as 24-bit RGB: the page is 32-bit (the toolkit's usual image) or, for large
// pages, 24-bit, a quarter less memory.
inline std::uint32_t PixelAt(const uchar* row, int x, bool packed) {
    if (packed) {
        const uchar* p = row + 3 * x;
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xffffffu;
}

// Every colour of the page into the palette; false when it has more than 256.
bool CollectPalette(const QImage& image, Palette& palette) {
    const bool packed = image.format() == QImage::Format_RGB888;
    std::uint32_t last = 0xffffffffu;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t rgb = PixelAt(row, x, packed);
            if (rgb != last) {
                if (palette.IndexOf(rgb) < 0)
                    return false;
                last = rgb;
            }
        }
    }
    return true;
}

// The page's rows as the file holds them before filtering: palette indices when the page's
// colours fit a palette, else 24-bit RGB, made row by row so that the page is never held twice.
struct Rows {
    const QImage& image;
    const Palette* palette; // null: 24-bit RGB
    std::size_t bytesPerRow;

    void Get(int y, std::uint8_t* out) const {
        const bool packed = image.format() == QImage::Format_RGB888;
        const uchar* row = image.constScanLine(y);
        if (palette != nullptr) {
            std::uint32_t last = 0xffffffffu;
            std::uint8_t index = 0;
            for (int x = 0; x < image.width(); ++x) {
                const std::uint32_t rgb = PixelAt(row, x, packed);
                if (rgb != last) {
                    index = static_cast<std::uint8_t>(palette->Find(rgb));
                    last = rgb;
                }
                *out++ = index;
            }
            return;
        }
        if (packed) {
            std::memcpy(out, row, bytesPerRow);
            return;
        }
        const auto* in = reinterpret_cast<const std::uint32_t*>(row);
        for (int x = 0; x < image.width(); ++x) {
            *out++ = static_cast<std::uint8_t>(in[x] >> 16);
            *out++ = static_cast<std::uint8_t>(in[x] >> 8);
            *out++ = static_cast<std::uint8_t>(in[x]);
        }
    }
};

struct Band {
    int firstRow = 0;
    int endRow = 0;
    bool last = false;
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    uLong length = 0; // bytes before deflate
    bool ok = false;
};

// Filters and deflates one band of rows into a raw deflate stream (no zlib header).
void DeflateBand(const Rows& rows, Band& band) {
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK)
        return;
    std::vector<std::uint8_t> previous(rows.bytesPerRow, 0), current(rows.bytesPerRow),
        filtered(rows.bytesPerRow + 1);
    if (band.firstRow > 0)
        rows.Get(band.firstRow - 1, previous.data());
    // The output grows as it comes: a page of labels deflates to a few per cent of its pixels,
    // and room for the worst case would cost as much memory as the page.
    std::vector<std::uint8_t> chunk(1 << 18);
    bool ok = true;
    for (int y = band.firstRow; y < band.endRow && ok; ++y) {
        rows.Get(y, current.data());
        filtered[0] = 2; // up
        for (std::size_t i = 0; i < rows.bytesPerRow; ++i)
            filtered[i + 1] = static_cast<std::uint8_t>(current[i] - previous[i]);
        band.adler = adler32(band.adler, filtered.data(), static_cast<uInt>(filtered.size()));
        band.length += filtered.size();
        z.next_in = filtered.data();
        z.avail_in = static_cast<uInt>(filtered.size());
        const bool lastRow = y + 1 == band.endRow;
        const int flush = lastRow ? (band.last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
        int status = Z_OK;
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            status = deflate(&z, flush);
            band.deflated.insert(band.deflated.end(), chunk.data(),
                                 chunk.data() + (chunk.size() - z.avail_out));
        } while (z.avail_out == 0 && (status == Z_OK || status == Z_BUF_ERROR));
        ok = z.avail_in == 0 && (status == Z_OK || status == Z_STREAM_END);
        current.swap(previous);
    }
    deflateEnd(&z);
    band.ok = ok;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

bool WriteChunk(std::FILE* file, const char* type, const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> head;
    Put32(head, static_cast<std::uint32_t>(size));
    head.insert(head.end(), type, type + 4);
    uLong crc = crc32(0, head.data() + 4, 4);
    if (size > 0) // zlib answers a null buffer with the initial value
        crc = crc32_z(crc, data, size);
    std::vector<std::uint8_t> tail;
    Put32(tail, static_cast<std::uint32_t>(crc));
    return std::fwrite(head.data(), 1, head.size(), file) == head.size() &&
           (size == 0 || std::fwrite(data, 1, size, file) == size) &&
           std::fwrite(tail.data(), 1, 4, file) == 4;
}

bool WriteChunk(std::FILE* file, const char* type, const std::vector<std::uint8_t>& data) {
    return WriteChunk(file, type, data.data(), data.size());
}

// The whole file; false on a write error (errno tells why).
bool WriteFile(std::FILE* file, const QImage& image, const Palette* palette) {
    const bool indexed = palette != nullptr;
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::fwrite(kSignature, 1, 8, file) != 8)
        return false;
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(image.width()));
    Put32(header, static_cast<std::uint32_t>(image.height()));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(indexed ? 3 : 2), 0, 0, 0});
    if (!WriteChunk(file, "IHDR", header))
        return false;
    if (indexed) {
        std::vector<std::uint8_t> plte;
        for (std::uint32_t rgb : palette->Colours())
            plte.insert(plte.end(),
                        {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                         static_cast<std::uint8_t>(rgb)});
        if (!WriteChunk(file, "PLTE", plte))
            return false;
    }
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::vector<std::uint8_t> phys;
        Put32(phys, static_cast<std::uint32_t>(image.dotsPerMeterX()));
        Put32(phys, static_cast<std::uint32_t>(image.dotsPerMeterY()));
        phys.push_back(1); // per metre
        if (!WriteChunk(file, "pHYs", phys))
            return false;
    }

    const Rows rows{image, palette, static_cast<std::size_t>(image.width()) * (indexed ? 1 : 3)};
    const int height = image.height();
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const int bandCount = std::clamp(height / 64, 1, workers);
    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    for (int i = 0; i < bandCount; ++i) {
        bands[i].firstRow = static_cast<int>(static_cast<long long>(height) * i / bandCount);
        bands[i].endRow = static_cast<int>(static_cast<long long>(height) * (i + 1) / bandCount);
        bands[i].last = i + 1 == bandCount;
    }
    {
        std::vector<std::jthread> threads;
        for (int i = 1; i < bandCount; ++i)
            threads.emplace_back([&rows, &band = bands[i]] { DeflateBand(rows, band); });
        DeflateBand(rows, bands[0]);
    }
    std::vector<std::uint8_t> stream = {0x78, 0x01}; // deflate, 32 KB window, fastest level
    uLong adler = 1;
    for (const Band& band : bands) {
        if (!band.ok) {
            errno = ENOMEM;
            return false;
        }
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    Put32(stream, static_cast<std::uint32_t>(adler));
    constexpr std::size_t kChunk = 1 << 20;
    for (std::size_t at = 0; at < stream.size(); at += kChunk)
        if (!WriteChunk(file, "IDAT", stream.data() + at, std::min(kChunk, stream.size() - at)))
            return false;
    return WriteChunk(file, "IEND", nullptr, 0);
}
} // namespace

Status WritePngFile(const QImage& source, const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return Status::FromErrno(path, errno);
    const Status written = WritePng(source, fd);
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (written && closeError == 0)
        return Status::Done();
    std::remove(path.c_str());
    if (!written)
        return Failure{path, written.Error().reason, written.Error().error};
    return Status::FromErrno(path, closeError);
}

Status WritePng(const QImage& source, int fd) {
    const QImage image = source.format() == QImage::Format_RGB32 ||
                                 source.format() == QImage::Format_ARGB32 ||
                                 source.format() == QImage::Format_RGB888
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return Status::Failed("", "there is no image to write");
    Palette palette;
    const bool indexed = CollectPalette(image, palette);
    const int own = ::dup(fd); // the stream closes its own descriptor; the caller keeps fd
    std::FILE* file = own < 0 ? nullptr : ::fdopen(own, "wb");
    if (file == nullptr) {
        const int why = errno;
        if (own >= 0)
            ::close(own);
        return Status::FromErrno("", why);
    }
    errno = 0;
    const bool written =
        WriteFile(file, image, indexed ? &palette : nullptr) && std::fflush(file) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && closed)
        return Status::Done();
    return Status::FromErrno("", written ? errno : writeErrno != 0 ? writeErrno : EIO);
}
