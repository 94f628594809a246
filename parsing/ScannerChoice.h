// Which of the platform's two scanners reads a document for a parser that does not validate.
#ifndef VUKOXML_PARSING_SCANNERCHOICE_H
#define VUKOXML_PARSING_SCANNERCHOICE_H

#include <cstddef>

namespace vuko {
namespace vukoxml {
namespace parser {

// Whether the well-formedness scanner reads the laenge bytes at xml as the full scanner does:
// a text whose markup bytes are ASCII (an encoding of the ASCII family, and a declared encoding,
// if any, in which every byte below 0x80 is ASCII), with no NUL byte and no markup declaration
// (no "<!" that opens neither a comment nor a CDATA section). The full scanner reports a DOCTYPE
// to the parser, which refuses it; the other passes over it unreported, and a malformed
// declaration gets its message only from the full one.
bool wellFormedScanSuffices(const char* xml, std::size_t laenge);

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko

#endif
