#ifndef VUKOXML_READERS_SELECTION_PARSERVORRAT_H
#define VUKOXML_READERS_SELECTION_PARSERVORRAT_H

#include <boost/shared_ptr.hpp>

#include "vukoxml/VukoXMLParser.h"

namespace vuko {
namespace xml {

// One default pull parser kept between the adapters of a process, so that a caller who reads
// one filing after another pays the platform reader's set-up and tear-down once
// (8.1 % of the instructions of a one-case advance-return read, 8.0 % of a one-case income-tax read).
// It is kept only while other platform registrations hold the platform up, and goes when they go.

// The kept parser, ready for a new document, or else a new default parser.
boost::shared_ptr<VukoXMLParser> parserFuerDokument();

// Takes the parser back (the argument is empty afterwards). It is kept when nobody else holds
// it, it can serve a later document as a new one would (VukoXMLParser::isReusable), its input
// and the document's handler state are dropped, the platform has other registrations and no
// parser is kept yet; otherwise it is released.
void parserZurueckgeben(boost::shared_ptr<VukoXMLParser>& parser) noexcept;

// Whether a parser is kept (for tests).
bool parserGehalten();

}  // namespace xml
}  // namespace vuko

#endif
