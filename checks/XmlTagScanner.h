#ifndef VUKOXML_CHECKS_XMLTAGSCANNER_H
#define VUKOXML_CHECKS_XMLTAGSCANNER_H

#include <string>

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
// The value of the unterfallart attribute of the first Vorsatz start tag.
std::string readVorsatzUnterfallart(const std::string& text);

}  // namespace xmltext
}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
