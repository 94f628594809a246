#ifndef VUKOXML_READERS_SELECTION_XMLREADERIMPLDATENSATZ_H
#define VUKOXML_READERS_SELECTION_XMLREADERIMPLDATENSATZ_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "readers/selection/XMLReaderImpl.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace vuko {
namespace service {
// Names the plug-in kind of candidate; the object it uses is a VUkODatensatzReaderService.
class DatensatzReaderService;
}  // namespace service

namespace xml {

// Candidate over a plug-in record reader of the basis library: the service reads the whole
// text, and every record it has is filled into a new case of the declaration kind.
template <>
class XMLReaderImpl<vuko::service::DatensatzReaderService> : public XMLReader {
public:
    XMLReaderImpl(const boost::shared_ptr<vuko::service::VUkODatensatzReaderService>& service,
                  const Unterfallart& unterfallart, const boost::shared_ptr<VukoXMLTransferheader>& transferheader);
    ~XMLReaderImpl() override;

    bool istZustaendig(const std::string& verfahren) override;
    // Always leaves the caller's header pointer null.
    using XMLReader::leseSteuerfaelle;
    vuko_fehlercode leseSteuerfaelle(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                     VukoXMLTransferheader*& transferheader, PruefErgebnis& pruefergebnis,
                                     bool steuerzeichenGeprueft) override;
    // Stored; this kind reads no schema.
    void aktiviereSchemapruefung(bool an) override;
    const std::string& getFehlertext() const override;

private:
    XMLReaderImpl(const XMLReaderImpl&) = delete;
    XMLReaderImpl& operator=(const XMLReaderImpl&) = delete;

    std::string fehlertext;
    bool schemapruefung;
    boost::shared_ptr<vuko::service::VUkODatensatzReaderService> service;
    Unterfallart unterfallart;
    boost::shared_ptr<VukoXMLTransferheader> transferheader;
};

}  // namespace xml
}  // namespace vuko

#endif
