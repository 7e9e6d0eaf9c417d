/*
 * Reads PNG, JPEG and SVG pictures and works out their natural size in inches. Load, for a path,
 * and FromBytes, for data in memory, both hand the bytes to Decode, which refuses unsuitable data
 * with a reason. Load also remembers the outcome for each path, good or bad, until the file's size
 * or time changes; one lock covers that cache and the decoding.
 */
#include "platform/gdi/PictureImpl.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace {
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;
constexpr int kMaxPixels = 100 * 1000 * 1000; // a decoded picture is at most 400 MB

struct CacheEntry {
    // No file has this size, so a new or cleared entry never passes for an up-to-date one.
    qint64 size = -1;
    qint64 modified = 0;
    std::shared_ptr<const CPicture> picture;
    std::string error; // why this version of the file gives no picture
};

using Decoded = Result<std::unique_ptr<CPicture::Impl>>;

Decoded Refused(std::string reason) {
    // The path is left empty because Decode does not know it; Load adds it when it passes the
    // reason on.
    return Status::Failed("", std::move(reason));
}

// Has no lock of its own: Load holds its mutex while it uses the map and the entries in it.
std::map<std::string, CacheEntry>& Cache() {
    static std::map<std::string, CacheEntry> cache;
    return cache;
}

// Whether every chunk of a PNG file lies within the file: the decoder trusts a chunk's length
// and would reserve memory for what a damaged or hostile file claims.
bool PngChunksFit(const QByteArray& bytes) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || std::memcmp(bytes.constData(), kSignature, 8) != 0)
        return true; // not a PNG: the reader decides
    qsizetype at = 8;
    // A chunk takes 12 bytes besides its data: four each for length, type and checksum.
    while (at + 12 <= bytes.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
        const quint64 length =
            (quint64(p[0]) << 24) | (quint64(p[1]) << 16) | (quint64(p[2]) << 8) | quint64(p[3]);
        // Subtracting on the file's side avoids a sum that could overflow, and the loop's
        // condition keeps the difference from going below 0. In a file of 100 bytes, a chunk at 33
        // may hold at most 55.
        if (length > quint64(bytes.size() - at - 12))
            return false;
        if (std::memcmp(p + 4, "IEND", 4) == 0)
            return true;
        at += 12 + static_cast<qsizetype>(length);
    }
    return false; // no end
}

bool LooksLikeSvg(const QByteArray& bytes) {
    // The tag has to begin near the start. An SVG with a longer preamble goes on to the image
    // reader and is refused there.
    const QByteArray head = bytes.left(4096);
    return head.contains("<svg");
}

Decoded Decode(const QByteArray& bytes) {
    auto impl = std::make_unique<CPicture::Impl>();
    impl->bytes = bytes;
    if (LooksLikeSvg(bytes)) {
        impl->format = "svg";
        impl->svg = std::make_unique<QSvgRenderer>(bytes);
        if (!impl->svg->isValid())
            return Refused("not a readable SVG picture");
        const QSize size = impl->svg->defaultSize();
        // SVG lengths count 96 pixels to the inch, so a width of 192 is 2 inches.
        impl->widthInches = size.width() / 96.0;
        impl->heightInches = size.height() / 96.0;
        return impl;
    }
    if (!PngChunksFit(bytes))
        return Refused("the picture cannot be decoded (a damaged PNG file)");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "jpg")
        return Refused("not a PNG, JPEG or SVG picture");
    const QSize declared = reader.size();
    // Checked before reading, so that no memory is taken for a huge picture. The product is 64-bit
    // because 50000 by 50000 already exceeds an int. A picture that declares no size goes on to
    // the reader.
    if (declared.isValid() &&
        static_cast<qint64>(declared.width()) * declared.height() > kMaxPixels)
        return Refused("the picture is too large");
    impl->format = format == "png" ? "png" : "jpeg";
    impl->image = reader.read();
    if (impl->image.isNull())
        return Refused("the picture cannot be decoded (" + reader.errorString().toStdString() +
                       ")");
    const double dpmX = impl->image.dotsPerMeterX();
    const double dpmY = impl->image.dotsPerMeterY();
    // Turns dots per metre into dots per inch: 11811 is about 300. A picture without a resolution
    // counts as 96.
    const double dpiX = dpmX > 0 ? dpmX * 0.0254 : 96.0;
    const double dpiY = dpmY > 0 ? dpmY * 0.0254 : 96.0;
    impl->widthInches = impl->image.width() / dpiX;
    impl->heightInches = impl->image.height() / dpiY;
    return impl;
}
} // namespace

CPicture::CPicture(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
CPicture::~CPicture() = default;

bool CPicture::IsVector() const {
    return m_impl->svg != nullptr;
}
int CPicture::NaturalWidth() const {
    // In hundredths of an inch: 640 pixels at 96 per inch give 667.
    return static_cast<int>(std::lround(m_impl->widthInches * 100));
}
int CPicture::NaturalHeight() const {
    return static_cast<int>(std::lround(m_impl->heightInches * 100));
}

CPicture::Loaded CPicture::Load(const std::string& path) {
    static std::mutex lock;
    // Held through the decoding too, so two threads asking for the same file decode it once, while
    // requests for other files wait.
    const std::lock_guard<std::mutex> guard(lock);
    auto refused = [&path](std::string reason) -> Loaded {
        return Status::Failed(path, std::move(reason));
    };
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    const QFileInfo info(name);
    if (!info.exists())
        return refused("no such file");
    if (!info.isFile())
        return refused("not a regular file");
    const qint64 modified = info.lastModified().toMSecsSinceEpoch();
    CacheEntry& entry = Cache()[path];
    // A remembered refusal is answered here as well, without reading the file again.
    if (entry.size == info.size() && entry.modified == modified) {
        if (!entry.picture)
            return refused(entry.error);
        return entry.picture;
    }
    // The old outcome goes before anything can fail. Callers that hold the earlier picture keep it
    // through their shared pointer.
    entry = {};
    entry.size = info.size();
    entry.modified = modified;
    if (info.size() > kMaxPictureBytes) {
        entry.error = "the file is larger than 64 MB";
        return refused(entry.error);
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        // Not kept: permission may be given without the file changing.
        entry = {};
        return refused(file.errorString().toStdString());
    }
    // Limits the read even if the file has grown since its size was taken.
    const QByteArray bytes = file.read(kMaxPictureBytes + 1);
    Decoded impl = Decode(bytes);
    if (!impl) {
        entry.error = impl.Error().reason;
        return refused(entry.error);
    }
    entry.picture = std::make_shared<const CPicture>(std::move(impl.Value()));
    return entry.picture;
}

CPicture::Loaded CPicture::FromBytes(const std::string& bytes) {
    // Tested before the bytes are copied for Decode.
    if (bytes.size() > static_cast<std::size_t>(kMaxPictureBytes))
        return Status::Failed("", "the file is larger than 64 MB");
    Decoded impl = Decode(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!impl)
        return impl.GetStatus();
    return std::make_shared<const CPicture>(std::move(impl.Value()));
}
