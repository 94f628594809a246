/*
 * Measures a start tag against limits on attribute count, value length, name length and distinct
 * names, and calls refuse at the first one passed. Namespace declarations that arrive before their
 * tag are added up in a counter, which the next attribute count takes in and sets back to zero.
 * Names already met are kept in a table, so that a repeated name skips the name limits. reset
 * empties both for the next document.
 */
#include "platform/StartTagLimits.h"

#include <utility>

#include <xercesc/util/XMLString.hpp>

#include "vukoutil/StringUtils.h"

namespace vuko {
namespace vukoxml {

std::string tooManyAttributesText(std::size_t maxAttributes) {
    return "mehr als " + vuko::vukoutil::long2String(static_cast<long>(maxAttributes)) + " Attribute an einem Element";
}

std::string valueTooLongText(std::size_t maxValueBytes) {
    return "Attributwert laenger als " + vuko::vukoutil::long2String(static_cast<long>(maxValueBytes)) + " Bytes";
}

// The values stand in the header; these definitions give the constants storage, needed wherever
// one is bound to a reference.
const std::size_t StartTagLimits::MAX_NAME_BYTES;
const std::size_t StartTagLimits::MAX_DISTINCT_NAMES;

StartTagLimits::StartTagLimits(std::size_t maxAttributesPerElement, std::size_t maxValue,
                               std::function<void(const std::string&)> refuseWith)
    : maxAttributes(maxAttributesPerElement), maxValueBytes(maxValue), refuse(std::move(refuseWith)) {}

void StartTagLimits::check(const XMLCh* qname, const xercesc::Attributes& attributes) {
    const XMLSize_t count = attributes.getLength();
    // The count comes first, so a tag with too many attributes is refused before its names enter
    // the table.
    checkCount(count);
    checkName(qname);
    for (XMLSize_t i = 0; i < count; ++i) {
        checkName(attributes.getQName(i));
        checkValue(attributes.getValue(i));
    }
}

bool StartTagLimits::checkDeclaration(const XMLCh* prefix, const XMLCh* uri, std::size_t distinctNames) {
    // Refused at the first declaration over the limit, without waiting for the tag: with a limit
    // of 3, at the fourth.
    if (++declarations > maxAttributes) {
        refuse(tooManyAttributesText(maxAttributes));
    }
    std::u16string name = u"xmlns";
    if (prefix != nullptr && *prefix != 0) {
        name += u':';
        name += prefix;
    }
    const bool first = names.find(name) == vuko::vukoxml::parser::NameTable::NONE;
    if (first) {
        // Tested before the name is stored: as refuse throws, a refused name does not enter the
        // table.
        checkFirstUse(name.c_str(), distinctNames);
        names.add(name, std::string());
    }
    checkValue(uri);
    return first;
}

void StartTagLimits::checkDeclaration(const XMLCh* prefix, const XMLCh* uri) {
    checkDeclaration(prefix, uri, names.size() + 1);
}

void StartTagLimits::check(const XMLCh* qname, const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes,
                           XMLSize_t count) {
    checkCount(count);
    checkName(qname);
    // Bounded by count, not by the vector's own size, so elements beyond this tag's attributes are
    // not read.
    for (XMLSize_t i = 0; i < count; ++i) {
        const xercesc::XMLAttr* attribute = attributes.elementAt(i);
        checkName(attribute->getQName());
        checkValue(attribute->getValue());
    }
}

void StartTagLimits::reset() {
    names.clear();
    // Declarations whose tag never came, as when a parse broke off, must not count towards the
    // next document.
    declarations = 0;
}

void StartTagLimits::checkCount(XMLSize_t count) {
    count += declarations;
    // Zeroed before the test, so the next tag starts afresh even when refuse throws. 2
    // declarations and 2 attributes make 4, which a limit of 3 refuses.
    declarations = 0;
    if (count > maxAttributes) {
        refuse(tooManyAttributesText(maxAttributes));
    }
}

void StartTagLimits::checkName(const XMLCh* name) {
    if (name == nullptr) {
        return;
    }
    const std::u16string_view key(name, xercesc::XMLString::stringLen(name));
    if (names.find(key) != vuko::vukoxml::parser::NameTable::NONE) {
        return;
    }
    checkFirstUse(name, names.size() + 1);
    names.add(key, std::string());
}

void StartTagLimits::checkFirstUse(const XMLCh* name, std::size_t distinctNames) {
    // The UTF-8 length, worked out from the UTF-16 units without converting: a, U+00E4 and U+20AC
    // give 1 + 2 + 3 = 6.
    std::size_t bytes = 0;
    for (std::size_t i = 0; name[i] != 0; ++i) {
        const XMLCh unit = name[i];
        // A surrogate half counts 2: a pair is the 4 bytes of its character.
        bytes += unit < 0x80 ? 1 : unit < 0x800 || (unit >= 0xD800 && unit < 0xE000) ? 2 : 3;
    }
    if (bytes > MAX_NAME_BYTES) {
        refuse("Name laenger als " + vuko::vukoutil::long2String(static_cast<long>(MAX_NAME_BYTES)) + " Bytes");
    }
    if (distinctNames > MAX_DISTINCT_NAMES) {
        refuse("mehr als " + vuko::vukoutil::long2String(static_cast<long>(MAX_DISTINCT_NAMES)) +
               " verschiedene Namen in einem Dokument");
    }
}

void StartTagLimits::checkValue(const XMLCh* value) {
    if (value != nullptr) checkValueLength(xercesc::XMLString::stringLen(value));
}

void StartTagLimits::checkValueLength(std::size_t length) {
    // A value of exactly the limit still passes.
    if (length > maxValueBytes) {
        refuse(valueTooLongText(maxValueBytes));
    }
}

}  // namespace vukoxml
}  // namespace vuko
