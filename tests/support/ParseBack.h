#ifndef VUKO_TESTS_SUPPORT_PARSEBACK_H
#define VUKO_TESTS_SUPPORT_PARSEBACK_H

#include <functional>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>

namespace vuko_test {

// Parses a whole document held in memory, namespaces on, nothing outside the text loaded.
// Returns the parser's complaints, one "line:column message" per line; empty when the text
// is well-formed and has a root element. When it is, inspect (if given) sees the document
// before it is released.
std::string parseErrors(const std::string& xml,
                        const std::function<void(const xercesc::DOMDocument&)>& inspect = nullptr);

// The number of complaints of the same parse; 0 for a well-formed text.
int parseErrorCount(const std::string& xml, const std::function<void(const xercesc::DOMDocument&)>& inspect = nullptr);

// A text form of a tree that ignores how it was written: element names with namespace,
// attributes sorted (namespace declarations left out), texts and CDATA sections merged.
std::u16string canonicalTree(const xercesc::DOMNode* node);

// The canonical form of the root element of a parse of xml, or "(unreadable: ...)" with the
// parser's complaints.
std::u16string parsedTree(const std::string& xml);

}  // namespace vuko_test

#endif
