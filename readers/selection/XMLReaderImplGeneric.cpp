// The generic candidate: one generic reader per document.

#include "readers/selection/XMLReaderImplGeneric.h"

#include <boost/shared_ptr.hpp>

#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoXMLReader.h"

namespace vuko {
namespace xml {

XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>::XMLReaderImpl() : fehlertext(), schemapruefung(false) {}

XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>::~XMLReaderImpl() {}

bool XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>::istZustaendig(const std::string&) { return true; }

void XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>::aktiviereSchemapruefung(bool an) { schemapruefung = an; }

const std::string& XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>::getFehlertext() const { return fehlertext; }

vuko_fehlercode XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>::leseSteuerfaelle(
    const std::string& xml, vuko::data::SteuerfallListe& liste, VukoXMLTransferheader*&, PruefErgebnis& pruefergebnis,
    bool) {
    boost::shared_ptr<vuko::xml::reader::VukoGenericXmlReader> reader = vuko::xml::reader::getGenericReader(xml);
    reader->aktiviereSchemapruefung(schemapruefung);
    const vuko_fehlercode rc = reader->read(liste, pruefergebnis);
    if (rc != 0) {
        fehlertext = reader->getErrortext();
        // A refusal's reason (the parser's messages with lines and columns, or the reader's
        // own) reaches the adapter's caller as the other readers' do; findings go to the collector.
        if (rc != VUKO_IO_READER_FORMALE_FEHLER) {
            VukoXMLReader::setLastErrors(fehlertext);
        }
    }
    return rc;
}

}  // namespace xml
}  // namespace vuko
