// UTF-8 text into code page 932: the characters that Unicode text and input methods give at
// other code points than code page 932's own are taken as its characters; what it cannot hold
// has no form.
#include "platform/text/CodePage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct FormCase {
    const char* utf8;
    std::optional<std::string> bytes; // nullopt: no code page 932 form
};

TEST(CodePageForm, OtherCodePointsOfCodePage932CharactersAreTakenInItsForm) {
    const FormCase cases[] = {
        {"\u301C", "\x81\x60"}, // wave dash as fullwidth tilde
        {"\uFF5E", "\x81\x60"}, // fullwidth tilde itself
        {"\u2212", "\x81\x7C"}, // minus sign as fullwidth hyphen-minus
        {"\uFF0D", "\x81\x7C"}, //
        {"\u2016", "\x81\x61"}, // double vertical line as parallel to
        {"\u2225", "\x81\x61"}, //
        {"\u2014", "\x81\x5C"}, // em dash as horizontal bar
        {"\u2015", "\x81\x5C"}, //
        {"\u00A2", "\x81\x91"}, // cent
        {"\u00A3", "\x81\x92"}, // pound
        {"\u00AC", "\x81\xCA"}, // not
        {"会計\u301Cデータ", "\x89\xEF\x8C\x76\x81\x60\x83\x66\x81\x5B\x83\x5E"},
        {"A\\~", "A\\~"},             // ASCII stays ASCII
        {"\U0001F600", std::nullopt}, // emoji
        {"\uD55C", std::nullopt},     // Hangul
        {"a\u301C\U0001F600", std::nullopt},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::optional<CString> bytes = Utf8ToCp932(c.utf8);
        ASSERT_EQ(bytes.has_value(), c.bytes.has_value());
        if (bytes) {
            EXPECT_EQ(bytes->bytes(), *c.bytes);
        }
    }
}

} // namespace
