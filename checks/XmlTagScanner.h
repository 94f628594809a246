#ifndef VUKOXML_CHECKS_XMLTAGSCANNER_H
#define VUKOXML_CHECKS_XMLTAGSCANNER_H

#include <string>
#include <vector>

// Plain substring scanners over raw XML text, shared by the test-marker and case-kind
// checks. Missing tags raise VukoXmlcheckNotFoundException, malformed attributes
// VukoXmlcheckException.
namespace vuko {
namespace io {
namespace checks {
namespace xmltext {

// The text between the first start tag at or after from and the first end tag after it.
std::string extractBetweenTags(const std::string& text, const std::string& startTag, const std::string& endTag,
                               std::string::size_type from = 0);
// The content of the first element of that name.
std::string readElementText(const std::string& text, const std::string& name);
std::string readVerfahrenFromText(const std::string& text);
std::string readDatenArtFromText(const std::string& text);
// The value of the attribute named exactly unterfallart of the first Vorsatz start tag, in
// double or single quotes.
std::string readVorsatzUnterfallart(const std::string& text);

// An element found by its markup: where its content begins and where its end tag begins
// (npos while no end tag was found; equal to the content start for an empty-element tag).
struct RawElement {
    std::string::size_type contentStart;
    std::string::size_type endTagStart;
};

// The first elements (at most limit) whose local name is localName and whose namespace is
// namespaceUri or none, whatever their prefix, in document order. Comments, CDATA sections,
// processing instructions and declarations are skipped, quoted attribute values are read
// over, and prefixes are resolved against the xmlns declarations in scope, as a reader does.
std::vector<RawElement> findElements(const std::string& text, const std::string& localName,
                                     const std::string& namespaceUri, std::size_t limit);

}  // namespace xmltext
}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
