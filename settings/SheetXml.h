#pragma once
// A small reader of the XML that label template files are written in: elements and their
// attributes, nothing more. Text, comments, processing instructions, CDATA and a document type
// declaration are skipped. Namespace prefixes are dropped from element and attribute names and
// xmlns attributes are left out, so "<gl:Template>" and "<Template xmlns=...>" read alike.
// Attribute values have the five named entities and numeric character references replaced
// (numeric ones as UTF-8).
//
// The reader keeps no tree: it hands every start (or empty) element and every end to the caller
// in document order. It never recurses, and refuses a document that is not well formed (an end
// that matches no start, an unclosed element, a broken tag) with the line it happened on.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CXmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    int depth = 0; // 0 for the document element
    std::size_t line = 0;

    // The value of an attribute, or null when the element has none of that name.
    const std::string* Attribute(std::string_view attributeName) const;
};

struct CXmlStatus {
    bool ok = true;
    std::string reason; // English, for the window layer or the batch printer to word
    std::size_t line = 0;
};

// Elements nested deeper than this are refused: no template comes close, and a hostile file
// must not grow the open-element stack without end.
inline constexpr int kXmlMaxDepth = 64;

// onStart runs for every start and empty element; onEnd for every end, an empty element's too,
// with the same depth. A false from onStart stops the reading early without an error.
CXmlStatus ReadXmlElements(std::string_view text,
                           const std::function<bool(const CXmlElement&)>& onStart,
                           const std::function<void(const CXmlElement&)>& onEnd = {});
