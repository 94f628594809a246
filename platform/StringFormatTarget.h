#ifndef VUKOXML_PLATFORM_STRINGFORMATTARGET_H
#define VUKOXML_PLATFORM_STRINGFORMATTARGET_H

#include <cstddef>
#include <string>
#include <vector>

#include <xercesc/framework/XMLFormatter.hpp>

namespace vuko {
namespace vukoxml {

class XmlOutputEncoder;

// Takes what Xerces' serialiser writes straight to its destination, so that the text is
// never held a second time: the bytes as they come onto the end of a string, or, for the
// code pages the library writes itself, the UTF-16 in the machine's byte order into an
// XmlOutputEncoder that has begun its text. Xerces writes in many small pieces; those for
// the encoder are collected and handed over in blocks of whole units.
class StringFormatTarget : public xercesc::XMLFormatTarget {
public:
    explicit StringFormatTarget(std::string& out);
    explicit StringFormatTarget(XmlOutputEncoder& encoder);
    StringFormatTarget(const StringFormatTarget&) = delete;
    StringFormatTarget& operator=(const StringFormatTarget&) = delete;

    void writeChars(const XMLByte* const toWrite, const XMLSize_t count,
                    xercesc::XMLFormatter* const formatter) override;

    // Hands what was collected to the encoder: to be called once Xerces has written all.
    // An odd byte at the very end is no unit and is left out.
    void finish();

private:
    // Hands the units collected to the encoder (an odd byte is only ever left at the end).
    void handOver();

    std::string* text;
    XmlOutputEncoder* encoder;
    // Units collected, filled byte by byte; used counts bytes. The buffer is handed over
    // when it is full, so that a unit Xerces writes in two pieces stays together.
    std::vector<char16_t> collected;
    std::size_t used;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
