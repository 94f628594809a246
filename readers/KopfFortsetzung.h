#ifndef VUKOXML_READERS_KOPFFORTSETZUNG_H
#define VUKOXML_READERS_KOPFFORTSETZUNG_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace vuko {
namespace xml {

// The walk of a header reading that a built-in reader continues instead of parsing the
// document again. It is made only where the walk went the usual way: Morvex, TransferHeader,
// DatenTeil, Nutzdatenblock, NutzdatenHeader opened in this order, each header read once, no
// element closed outside the headers, no parser error or warning, no debug trace on. The
// walk then stands on the end tag of the first payload header, where every built-in reader's
// own walk from the document's start would stand after reading the same two headers.
struct KopfFortsetzung {
    // The parser standing there; empty: the walk cannot be continued.
    boost::shared_ptr<VukoXMLParser> parser;
    // The transfer header the walk read (owned by the caller of the header reading).
    VukoXMLTransferheader* transferheader = nullptr;
    // The payload header the walk read, and the elements it stated more than once.
    std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenheader;
    std::vector<std::string> kopfWiederholungen;
    // The longest text of one step outside the headers: a reader that bounds text runs
    // more strictly cannot continue a walk that passed a longer one.
    std::size_t laengsterText = 0;

    bool fortsetzbar() const { return static_cast<bool>(parser) && transferheader != nullptr && nutzdatenheader; }
    // Whether the walk may go on under a reader whose text runs are at most maxTextBytes long.
    bool fortsetzbar(std::size_t maxTextBytes) const { return fortsetzbar() && laengsterText <= maxTextBytes; }
};

}  // namespace xml
}  // namespace vuko

#endif
