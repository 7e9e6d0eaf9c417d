// The colour record over arbitrary stored values: CProfileColor::Load reads the C library's
// strtoul in base 0 with a 32-bit unsigned long, and every colour Save writes reads back the same.
#include "fuzz/FuzzScratch.h"
#include "settings/ProfileColor.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
[[noreturn]] void Broken(const char* promise, const std::string& value) {
    std::fprintf(stderr, "colour record: %s (value \"%s\")\n", promise, value.c_str());
    std::abort();
}

// What a 32-bit C library's strtoul(text, nullptr, 0) gives, from the 64-bit one here: a value
// beyond 32 bits is ULONG_MAX of that library, and a minus sign negates in 32 bits.
std::uint32_t StrtoulOf32Bits(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    if (*p == '-' || *p == '+' || *p == ' ' || (*p >= '\t' && *p <= '\r'))
        return 0; // a second sign or a blank after the sign: no number
    errno = 0;
    const unsigned long magnitude = std::strtoul(p, nullptr, 0);
    if (errno == ERANGE || magnitude > 0xFFFFFFFFul)
        return 0xFFFFFFFFu;
    const auto low = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - low) : low;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string value = std::string(reinterpret_cast<const char*>(data), size).c_str();
    CWinApp& app = FuzzApp("color");
    app.Profile().SetReadOverride("Option", "Hojosen", value.c_str());
    COLORREF color = 0x12345678;
    if (!CProfileColor().Load("Option", "Hojosen", color, 255, 0, 0))
        Broken("Load returned FALSE", value);
    // The profile's string read keeps 259 bytes; the conversion sees those.
    const std::string read = value.substr(0, 259);
    if (read.size() == value.size() && color != StrtoulOf32Bits(read.c_str()))
        Broken("Load differs from strtoul in base 0", value);

    // The bytes of the input as a colour: its stored form reads back the same.
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, size < 4 ? size : 4);
    char stored[16];
    std::snprintf(stored, sizeof stored, "%ld", static_cast<long>(static_cast<std::int32_t>(bits)));
    app.Profile().SetReadOverride("Option", "Hojosen", stored);
    COLORREF back = 0;
    CProfileColor().Load("Option", "Hojosen", back, 0, 0, 0);
    if (back != bits)
        Broken("a saved colour does not read back", stored);
    return 0;
}
