#pragma once
// 16-bit signed arithmetic that wraps as on the old platform, without relying on int overflow,
// and the C library's number parsing with the old platform's widths.

#include <cstdint>

// Low 16 bits of v, as a signed value.
constexpr std::int16_t Wrap16(long long v) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<unsigned long long>(v)));
}
constexpr std::int16_t Add16(int a, int b) {
    return Wrap16(static_cast<long long>(a) + b);
}
constexpr std::int16_t Sub16(int a, int b) {
    return Wrap16(static_cast<long long>(a) - b);
}
constexpr std::int16_t Mul16(int a, int b) {
    return Wrap16(static_cast<long long>(a) * b);
}
constexpr std::int16_t Neg16(int a) {
    return Wrap16(-static_cast<long long>(a));
}
// Quotient rounded towards zero; -32768 / -1 wraps to -32768 as the 16-bit machine gave.
constexpr std::int16_t Div16(int a, int b) {
    return b == 0 ? std::int16_t{0} : Wrap16(static_cast<long long>(a) / b);
}

// The leading-integer rule (atoi): blanks skipped, an optional sign, decimal digits up to the
// first other character; no number gives 0. The value wraps modulo 65536, as a 16-bit int did.
std::int16_t Atoi16(const char* text);

// The profile's integer read (the old platform's GetProfileInt): an optional minus sign and the
// decimal digits after it, up to the first other character; anything else (a plus sign, a blank,
// a letter first) gives 0, so "+1" reads 0 where atoi gives 1. Wraps modulo 65536.
std::int16_t ProfileInt16(const char* text);

// strtoul in base 0 with a 32-bit unsigned long: blanks skipped, optional sign, then hex after
// "0x"/"0X", octal after a leading "0", decimal otherwise; a value beyond 32 bits gives
// 0xFFFFFFFF (ERANGE); a minus sign negates in unsigned 32-bit arithmetic; no number gives 0.
std::uint32_t StrToUL0(const char* text);

// The C library's %d scanning with a 16-bit int (for sscanf-style layouts): like atoi, but reports
// whether a number was there and where it ended.
bool ScanInt(const char*& cursor, long long& value);
