#pragma once
// Profiles made to be hard for the reader's index: names that differ only in bit 5 of their bytes
// ("@" and "`"), so a hash that folds more than A-Z gives them all one hash; names made of 8-byte
// blocks where one block's bit 63 flips ('0' and 0xB0) and the next block cancels it ('0' and
// '4' with '0' and 0xB0), which a multiply-and-shift hash cannot tell apart whatever its seed;
// many ordinary keys; one huge line. Shared by the profile tests (right and finished) and the
// benchmarks (how long).

#include <cstddef>
#include <string>

namespace generated {

// The name of number i among names that differ only in bit 5: bit k of i picks "@" or "`".
inline std::string Bit5Name(std::size_t i, int length = 17) {
    std::string name(static_cast<std::size_t>(length), '@');
    for (int k = 0; k < length; ++k)
        if ((i >> k) & 1)
            name[static_cast<std::size_t>(k)] = '`';
    return name;
}

// The name of number i among names of `pairs` pairs of 8-byte blocks of '0': where bit k of i is
// set, pair k's first block ends in 0xB0 (bit 63 flipped) and its second block has '4' at byte 4
// and 0xB0 at byte 7 (bits 34 and 63 flipped). Valid code page 932 text (0xB0 is a half-width
// katakana).
inline std::string BlockFlipName(std::size_t i, int pairs = 17) {
    std::string name(static_cast<std::size_t>(pairs) * 16, '0');
    for (int k = 0; k < pairs; ++k) {
        if (((i >> k) & 1) == 0)
            continue;
        const std::size_t at = static_cast<std::size_t>(k) * 16;
        name[at + 7] = '\xB0';
        name[at + 8 + 4] = '4';
        name[at + 8 + 7] = '\xB0';
    }
    return name;
}

// The same names, with the digit '0' and '4' swapped in for one another only: the second block of
// a pair flips bit 34 alone.
inline std::string DigitFlipName(std::size_t i, int pairs = 17) {
    std::string name(static_cast<std::size_t>(pairs) * 16, '0');
    for (int k = 0; k < pairs; ++k)
        if ((i >> k) & 1)
            name[static_cast<std::size_t>(k) * 16 + 8 + 4] = '4';
    return name;
}

using NameOf = std::string (*)(std::size_t);
inline std::string Bit5(std::size_t i) {
    return Bit5Name(i);
}
inline std::string BlockFlip(std::size_t i) {
    return BlockFlipName(i);
}
inline std::string DigitFlip(std::size_t i) {
    return DigitFlipName(i);
}

// One section of `count` keys named name(i), each holding its number.
inline std::string CollidingKeys(std::size_t count, NameOf name = Bit5) {
    std::string bytes = "[S]\r\n";
    bytes.reserve(count * (name(0).size() + 9));
    for (std::size_t i = 0; i < count; ++i)
        bytes += name(i) + "=" + std::to_string(i) + "\r\n";
    return bytes;
}

// `count` sections named name(i), each with key K holding its number.
inline std::string CollidingSections(std::size_t count, NameOf name = Bit5) {
    std::string bytes;
    bytes.reserve(count * (name(0).size() + 15));
    for (std::size_t i = 0; i < count; ++i)
        bytes += "[" + name(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
    return bytes;
}

// `count` sections T0, T1, ... each with key K holding its number.
inline std::string OrdinarySections(std::size_t count) {
    std::string bytes;
    bytes.reserve(count * 20);
    for (std::size_t i = 0; i < count; ++i)
        bytes += "[T" + std::to_string(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
    return bytes;
}

inline std::string OrdinaryKeyName(std::size_t i) {
    return "Key" + std::to_string(i);
}

// One section of `count` keys Key0, Key1, ... each holding its number.
inline std::string OrdinaryKeys(std::size_t count) {
    std::string bytes = "[S]\r\n";
    bytes.reserve(count * 20);
    for (std::size_t i = 0; i < count; ++i)
        bytes += OrdinaryKeyName(i) + "=" + std::to_string(i) + "\r\n";
    return bytes;
}

// A section whose key Big holds a value of `length` bytes (no "=", "[" or line break in it),
// followed by a small key.
inline std::string HugeLine(std::size_t length) {
    std::string bytes = "[S]\r\nBig=";
    bytes.append(length, 'x');
    bytes += "\r\nAfter=1\r\n";
    return bytes;
}

// Designs as users keep them, repeated until the file holds at least `bytes` bytes: sections
// "Title0", "Title1", ... each with a title's layout, its nine items (text, position, font) and
// its three decoration lines, some 60 keys and 2 KB.
inline std::string Titles(std::size_t bytes) {
    static const char* const kItems[] = {"Title1",   "Title2", "Sub1",   "Sub2",  "Company1",
                                         "Company2", "Serial", "Other1", "Other2"};
    std::string out;
    out.reserve(bytes + 4096);
    out += "[Option]\r\nCurTitle=Title0\r\n";
    for (std::size_t n = 0; out.size() < bytes; ++n) {
        out += "[Title" + std::to_string(n) + "]\r\n";
        out += "Column=2\r\nLine=3\r\nMaxPage=1\r\nUnitMode=1\r\nWidth=275\r\nHeight=275\r\n"
               "Gap=10\r\nTop=10\r\nLeft=10\r\nNoCutLine=0\r\nInitial=1\r\nMax=100\r\n";
        for (const char* item : kItems) {
            const std::string name = item;
            out += name + "=Label " + std::to_string(n) + "\r\n";
            out += name + "xpos=20\r\n" + name + "ypos=40\r\n";
            out += name + "Font=-13 0 0 0 400 0 0 0 128 1 2 1 1 0 0 0\r\n";
            out += name + "FontFace=FixedSys\r\n";
        }
        for (int line = 1; line <= 3; ++line) {
            const std::string p = "Line" + std::to_string(line);
            out += p + "sx=0\r\n" + p + "sy=0\r\n" + p + "ex=100\r\n" + p + "ey=0\r\n" + p +
                   "Width=1\r\n" + p + "Col=0\r\n";
        }
    }
    return out;
}

} // namespace generated
