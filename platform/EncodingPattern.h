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

}  // namespace vukoxml
}  // namespace vuko

#endif
