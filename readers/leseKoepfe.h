#ifndef VUKOXML_READERS_LESEKOEPFE_H
#define VUKOXML_READERS_LESEKOEPFE_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace vuko {
namespace xml {
struct KopfFortsetzung;
}  // namespace xml
}  // namespace vuko

// VukoXMLReader::readFromString, the control-character check over the whole text, the
// header reading over its first kopfLaenge bytes (npos: all of it). Result 0 hands out both
// headers (only the payload header where mitTransferHeader is false and the text has no
// transfer header); any other result hands out none. With a parser given the reading walks
// with that one (prepared afresh) instead of a new one. kodierungDeklariert: the caller has
// found that the text declares its encoding at its start (the parser need not look again).
// fortsetzung (with a parser given and the whole text read): its parser is set when a reader
// may continue the walk (see KopfFortsetzung), else emptied; its headers are the caller's to fill.
vuko_fehlercode leseKoepfe(const std::string& xml, std::string::size_type kopfLaenge,
                           VukoXMLTransferheader** transferHeader, VukoXMLNutzdatenHeader** nutzdatenHeader,
                           bool mitTransferHeader = true,
                           const boost::shared_ptr<VukoXMLParser>& geteilt = boost::shared_ptr<VukoXMLParser>(),
                           bool kodierungDeklariert = false, vuko::xml::KopfFortsetzung* fortsetzung = nullptr);

#endif
