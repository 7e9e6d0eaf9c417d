#pragma once
// Profiles made to be hard for the reader's index: names that differ only in bit 5 of their bytes
// ("@" and "`"), so a hash that folds more than A-Z gives them all one hash; many ordinary keys;
// one huge line. Shared by the profile tests (right and finished) and the benchmarks (how long).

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

// One section of `count` keys named Bit5Name(i), each holding its number.
inline std::string CollidingKeys(std::size_t count) {
    std::string bytes = "[S]\r\n";
    bytes.reserve(count * 26);
    for (std::size_t i = 0; i < count; ++i)
        bytes += Bit5Name(i) + "=" + std::to_string(i) + "\r\n";
    return bytes;
}

// `count` sections named Bit5Name(i), each with key K holding its number.
inline std::string CollidingSections(std::size_t count) {
    std::string bytes;
    bytes.reserve(count * 32);
    for (std::size_t i = 0; i < count; ++i)
        bytes += "[" + Bit5Name(i) + "]\r\nK=" + std::to_string(i) + "\r\n";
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

} // namespace generated
