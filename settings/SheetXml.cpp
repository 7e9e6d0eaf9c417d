// The element reader of label template files: one pass over the text, one stack of open names.
#include "settings/SheetXml.h"

#include <cstdint>

// Walks template text from '<' to '<' and reports each element through two callbacks, one at its
// start tag and one at its end. A reader object holds the position and line number, and every step
// moves them forward, so a failure can name the line it stopped at. Start tags are read whole,
// with attribute values decoded, before the start callback sees them; their names then wait on a
// stack until the matching end tag. Character data, comments, CDATA and declarations are passed
// over and never reach the callbacks. The first error ends the read, but callbacks made before it
// have already taken effect.
const std::string* CXmlElement::Attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return &value;
    return nullptr;
}

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Defined by what ends a name rather than by the characters XML permits, so bytes of multi-byte
// UTF-8 letters pass through unchanged.
bool IsNameChar(char c) {
    return !IsSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\'' &&
           c != '\0';
}

// Cuts at the last colon, so "a:Template" becomes "Template"; a name without a colon comes back
// whole. The result is a view into the argument and lives no longer than its text.
std::string_view LocalName(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Lead byte first, then six bits per following byte: 0xE9 gives 0xC3 0xA9, and 0x20AC gives 0xE2
// 0x82 0xAC. It does not check the code point itself; DecodeEntities refuses zero, surrogates and
// values above 0x10FFFF first.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Replaces the entities of an attribute value; false for one it does not know.
bool DecodeEntities(std::string_view raw, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            out += raw[i];
            continue;
        }
        const std::size_t semi = raw.find(';', i);
        // A distance of 12 leaves room for the longest ordinary forms, such as "&#x10FFFF;" at 9,
        // and stops a stray '&' from pairing with a semicolon far along the value.
        if (semi == std::string_view::npos || semi - i > 12)
            return false;
        const std::string_view name = raw.substr(i + 1, semi - i - 1);
        if (name == "amp")
            out += '&';
        else if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "quot")
            out += '"';
        else if (name == "apos")
            out += '\'';
        else if (name.size() >= 2 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            // Catches "&#x;", where nothing follows the x. A bare "&#;" is too short for this
            // branch and fails as an unknown name.
            if (digits.empty())
                return false;
            std::uint32_t cp = 0;
            for (char c : digits) {
                int d = -1;
                if (c >= '0' && c <= '9')
                    d = c - '0';
                else if (hex && c >= 'a' && c <= 'f')
                    d = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F')
                    d = c - 'A' + 10;
                if (d < 0)
                    return false;
                cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
                // Tested after each digit, so cp is at most 0x10FFFF before the next
                // multiplication and cannot overflow 32 bits however many digits follow.
                if (cp > 0x10FFFF)
                    return false;
            }
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF))
                return false;
            AppendUtf8(out, cp);
        } else {
            return false;
        }
        // The loop's own increment then steps past the semicolon. Decoded output is not scanned
        // again, so "&amp;lt;" yields the text "&lt;" and not "<".
        i = semi;
    }
    return true;
}

// Holds a view, not a copy, so the text must outlive the reader. Position and line are not reset
// by Run, so each read needs a new object.
class CReader {
public:
    explicit CReader(std::string_view text) : m_text(text) {}

    CXmlStatus Run(const std::function<bool(const CXmlElement&)>& onStart,
                   const std::function<void(const CXmlElement&)>& onEnd) {
        std::vector<std::string> open;
        bool sawRoot = false;
        while (m_pos < m_text.size()) {
            const std::size_t lt = m_text.find('<', m_pos);
            if (lt == std::string_view::npos) {
                Advance(m_text.size());
                break;
            }
            Advance(lt);
            const std::string_view rest = m_text.substr(m_pos);
            // The longer openings are tested before the plain "<!", which they also begin with; in
            // another order a comment or CDATA section would be skipped as a declaration and end
            // at its first '>'.
            if (rest.starts_with("<!--")) {
                if (!SkipPast("-->"))
                    return Fail("a comment is not closed");
            } else if (rest.starts_with("<![CDATA[")) {
                if (!SkipPast("]]>"))
                    return Fail("a CDATA section is not closed");
            } else if (rest.starts_with("<?")) {
                if (!SkipPast("?>"))
                    return Fail("a processing instruction is not closed");
            } else if (rest.starts_with("<!")) {
                if (!SkipDeclaration())
                    return Fail("a declaration is not closed");
            } else if (rest.starts_with("</")) {
                Advance(m_pos + 2);
                const std::string name(LocalName(ReadName()));
                SkipSpace();
                if (m_pos >= m_text.size() || m_text[m_pos] != '>')
                    return Fail("a broken end tag");
                Advance(m_pos + 1);
                // The stack holds local names, which is why the end tag's prefix is cut off before
                // this comparison.
                if (open.empty() || open.back() != name)
                    return Fail("an end tag without its start: " + name.substr(0, 40));
                // Popped before the depth is taken, so an element's end reports the same depth as
                // its start: 0 for the document element. This end element carries no attributes,
                // and its line is that of the end tag.
                open.pop_back();
                if (onEnd) {
                    CXmlElement e;
                    e.name = name;
                    e.depth = static_cast<int>(open.size());
                    e.line = m_line;
                    onEnd(e);
                }
            } else {
                // An empty stack after the first element means that the document element has
                // closed, so another start tag would be a second one.
                if (sawRoot && open.empty())
                    return Fail("more than one document element");
                CXmlElement e;
                // Taken before the tag is read, so an element whose attributes run over several
                // lines reports the line of its '<'.
                e.line = m_line;
                bool empty = false;
                if (const CXmlStatus s = ReadStartTag(e, empty); !s.ok)
                    return s;
                // Checked before the callback and the push, so depths run from 0 to kXmlMaxDepth -
                // 1, for empty elements too.
                if (static_cast<int>(open.size()) >= kXmlMaxDepth)
                    return Fail("elements are nested too deeply");
                e.depth = static_cast<int>(open.size());
                sawRoot = true;
                // A false from the callback stops the read with the same result as a finished one.
                // The rest of the text is not checked, and no end callback follows for the
                // elements still open.
                if (onStart && !onStart(e))
                    return {};
                // "<a/>" never goes on the stack; its end callback follows at once and gets the
                // same element, attributes included.
                if (empty) {
                    if (onEnd)
                        onEnd(e);
                } else {
                    open.push_back(e.name);
                }
            }
        }
        if (!open.empty())
            return Fail("an element is not closed: " + open.back().substr(0, 40));
        if (!sawRoot)
            return Fail("no document element");
        return {};
    }

private:
    CXmlStatus Fail(std::string reason) const { return {false, std::move(reason), m_line}; }

    // Moves to `to`, counting the lines passed.
    void Advance(std::size_t to) {
        // Each newline is counted once because callers only move forward. A target beyond the text
        // is cut to its size, so m_pos never passes the end.
        for (std::size_t i = m_pos; i < to && i < m_text.size(); ++i)
            if (m_text[i] == '\n')
                ++m_line;
        m_pos = to < m_text.size() ? to : m_text.size();
    }
    // On failure the position stays at the opening, so the error names the line where the unclosed
    // construct begins.
    bool SkipPast(std::string_view end) {
        const std::size_t at = m_text.find(end, m_pos);
        if (at == std::string_view::npos)
            return false;
        Advance(at + end.size());
        return true;
    }
    // "<!DOCTYPE ...>", with an internal subset in brackets.
    bool SkipDeclaration() {
        int brackets = 0;
        for (std::size_t i = m_pos + 2; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (c == '>' && brackets <= 0) {
                Advance(i + 1);
                return true;
            }
        }
        return false;
    }
    void SkipSpace() {
        std::size_t p = m_pos;
        while (p < m_text.size() && IsSpace(m_text[p]))
            ++p;
        Advance(p);
    }
    // May return an empty view without moving. ReadStartTag must treat that as an error, or its
    // attribute loop would stand still on a character such as '='.
    std::string_view ReadName() {
        const std::size_t start = m_pos;
        std::size_t p = m_pos;
        while (p < m_text.size() && IsNameChar(m_text[p]))
            ++p;
        m_pos = p; // names hold no line breaks
        return m_text.substr(start, p - start);
    }

    // Expects m_pos on the '<' and, on success, leaves it just after the '>'. It sets empty only
    // for "/>", so the caller must pass it in as false.
    CXmlStatus ReadStartTag(CXmlElement& e, bool& empty) {
        Advance(m_pos + 1);
        const std::string_view qname = ReadName();
        if (qname.empty())
            return Fail("a tag without a name");
        e.name = std::string(LocalName(qname));
        for (;;) {
            SkipSpace();
            if (m_pos >= m_text.size())
                return Fail("a start tag is not closed: " + e.name.substr(0, 40));
            const char c = m_text[m_pos];
            if (c == '>') {
                Advance(m_pos + 1);
                return {};
            }
            if (c == '/') {
                if (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '>')
                    return Fail("a broken empty tag: " + e.name.substr(0, 40));
                Advance(m_pos + 2);
                empty = true;
                return {};
            }
            const std::string_view attrName = ReadName();
            if (attrName.empty())
                return Fail("a broken attribute in " + e.name.substr(0, 40));
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '=')
                return Fail("an attribute without a value in " + e.name.substr(0, 40));
            Advance(m_pos + 1);
            SkipSpace();
            if (m_pos >= m_text.size() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
                return Fail("an attribute value without quotes in " + e.name.substr(0, 40));
            const char quote = m_text[m_pos];
            // Only the same kind of quote closes the value, so the other kind, and a '>', may
            // stand inside it.
            const std::size_t close = m_text.find(quote, m_pos + 1);
            if (close == std::string_view::npos)
                return Fail("an attribute value is not closed in " + e.name.substr(0, 40));
            const std::string_view raw = m_text.substr(m_pos + 1, close - m_pos - 1);
            if (raw.find('<') != std::string_view::npos)
                return Fail("a '<' inside an attribute value in " + e.name.substr(0, 40));
            Advance(close + 1);
            // Namespace declarations are dropped before the prefix is cut; otherwise "xmlns:x"
            // would be stored as an ordinary attribute named "x".
            if (attrName == "xmlns" || attrName.starts_with("xmlns:"))
                continue;
            std::string value;
            if (!DecodeEntities(raw, value))
                return Fail("an unknown entity in an attribute of " + e.name.substr(0, 40));
            e.attributes.emplace_back(std::string(LocalName(attrName)), std::move(value));
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
};
} // namespace

// Either callback may be empty; Run tests each before calling it.
CXmlStatus ReadXmlElements(std::string_view text,
                           const std::function<bool(const CXmlElement&)>& onStart,
                           const std::function<void(const CXmlElement&)>& onEnd) {
    return CReader(text).Run(onStart, onEnd);
}
