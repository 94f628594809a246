#ifndef VUKOXML_PLATFORM_ENCODINGPATTERN_H
#define VUKOXML_PLATFORM_ENCODINGPATTERN_H

#include <string>

#include <boost/xpressive/xpressive_dynamic.hpp>

namespace vuko {
namespace vukoxml {

// XmlUtils::checkXmlEncoding against a pattern the caller compiled (ECMAScript), so that a
// caller whose pattern is a constant compiles it once; pattern is its text, for the messages.
bool checkXmlEncodingCompiled(const std::string& xml, std::string& errorText, const std::string& pattern,
                              const boost::xpressive::sregex& compiled);

// The encoding every filing document must declare: ISO-8859-15, "ISO" in any letter case;
// the text, and the same compiled once per process.
extern const char* const LATIN9_PATTERN;
const boost::xpressive::sregex& latin9Pattern();

// checkXmlEncodingCompiled with that pattern.
bool checkLatin9Declared(const std::string& xml, std::string& errorText);

}  // namespace vukoxml
}  // namespace vuko

#endif
