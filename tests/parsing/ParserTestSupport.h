#ifndef VUKO_TESTS_PARSING_PARSERTESTSUPPORT_H
#define VUKO_TESTS_PARSING_PARSERTESTSUPPORT_H

#include <string>

#include "vukoxml/VukoXMLParser.h"

namespace vuko_test {

// Walks the parser's current input to its end and describes every step: "<" + qualified name
// for an opened element, "T(" + text + ")" for new text, ">" + name for a closed element,
// steps separated by blanks. An empty-element step gives "<x>x".
inline std::string walkAll(VukoXMLParser& parser) {
    std::string trace;
    bool more = parser.parseFirst();
    while (more) {
        more = parser.parseNext();
        std::string step;
        if (parser.hasNewElement()) {
            step += "<" + parser.getLastElementData().getQname();
        }
        if (parser.hasNewText()) {
            step += "T(" + parser.getLastTextData() + ")";
        }
        if (parser.elementWasClosed()) {
            step += ">" + parser.getNameofClosedElement();
        }
        if (!step.empty()) {
            trace += (trace.empty() ? "" : " ") + step;
        }
    }
    return trace;
}

// The text of all steps of a walk joined, as a reader collects an element's text.
inline std::string collectText(VukoXMLParser& parser) {
    std::string text;
    bool more = parser.parseFirst();
    while (more) {
        more = parser.parseNext();
        if (parser.hasNewText()) {
            text += parser.getLastTextData();
        }
    }
    return text;
}

}  // namespace vuko_test

#endif
