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
int parseErrorCount(const std::string& xml,
                    const std::function<void(const xercesc::DOMDocument&)>& inspect = nullptr);

}  // namespace vuko_test

#endif
