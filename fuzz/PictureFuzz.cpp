// The picture reader over arbitrary bytes: it either refuses them with a reason or gives a
// picture with a size that is not negative, which draws on a recording surface.
#include "platform/gdi/Picture.h"
#include "platform/gdi/RecordingDC.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise) {
    std::fprintf(stderr, "picture: %s\n", promise);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CPicture::Loaded loaded = CPicture::FromBytes(bytes);
    if (!loaded) {
        if (loaded.Error().reason.empty())
            Broken("refused without a reason");
        return 0;
    }
    const CPicture& picture = *loaded.Value();
    if (picture.NaturalWidth() < 0 || picture.NaturalHeight() < 0)
        Broken("a negative size");
    CRecordingDC dc;
    dc.SetMapMode(MM_LOENGLISH);
    dc.DrawPicture(0, 0, 10, 10, picture);
    if (dc.Pictures().size() != 1)
        Broken("a read picture did not draw");
    return 0;
}
