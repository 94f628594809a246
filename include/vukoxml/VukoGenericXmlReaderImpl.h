#ifndef VUKOXML_VUKOGENERICXMLREADERIMPL_H
#define VUKOXML_VUKOGENERICXMLREADERIMPL_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoGenericXmlReader.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace data {
class VUkOSteuerFallBase;
}  // namespace data
namespace service {
class VUkOXPathMappingService;
}  // namespace service
namespace xml {
namespace reader {
class VukoXmlRouterExtractor;

// The generic reader: two passes over one pull parser, the first for the transfer header and
// the period, the second for the payload blocks.
class VUKOXML_EXPORT VukoGenericXmlReaderImpl : public VukoGenericXmlReader, private VukoXMLReader {
public:
    // A reader without parser or document; its operations fail in an orderly way.
    VukoGenericXmlReaderImpl();
    // Checks the encoding declaration (610301108) and stands on the document's first event.
    explicit VukoGenericXmlReaderImpl(const std::string& xml);
    ~VukoGenericXmlReaderImpl() override;

    VukoGenericXmlReaderImpl(const VukoGenericXmlReaderImpl&) = delete;
    VukoGenericXmlReaderImpl& operator=(const VukoGenericXmlReaderImpl&) = delete;

    vuko_fehlercode leseTransferHeader(VukoXMLTransferheader*& transferheader) override;
    void aktiviereSchemapruefung(bool an) override;
    // Reads nothing: the generic reader reads its cases in read. Returns 1, the list untouched.
    int leseDatensaetze(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) override;
    vuko_fehlercode read(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) override;
    std::string getErrortext() const override;

    // One payload block into a new case; 610301110 when a further block follows.
    vuko_fehlercode readNutzdatenblock(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis);
    // The payload header's recipient as the fields EmpfaengerTyp and EmpfaengerName (ZMDO only).
    void empfaengerSetzen(const VukoXMLNutzdatenHeader& nutzdatenheader, vuko::data::VUkOSteuerFallBase* fall);
    // The case's final identity, its tax number taken from a field by the XML data kind.
    void setSteuerfallId(const vuko::xml::FallArt& fallart, vuko::data::VUkOSteuerFallBase* fall);
    // Fills the case from the block's payload and looks ahead for a further block.
    vuko_fehlercode bearbeiteXpaths(boost::shared_ptr<VukoXMLParser> parser,
                                    vuko::service::VUkOXPathMappingService* service,
                                    vuko::data::VUkOSteuerFallBase* fall);
    // Offers the document's elements and texts to the extractor; true when it found its value.
    VUKOXML_NO_EXPORT bool extrahiereWert(boost::shared_ptr<VukoXMLParser> parser,
                                          boost::shared_ptr<vuko::xml::reader::VukoXmlRouterExtractor> extractor);

private:
    // Stores one value under its mapped key, else under the path; false when the case refused it.
    bool speichereWert(vuko::service::VUkOXPathMappingService* service, vuko::data::VUkOSteuerFallBase* fall,
                       const std::string& pfad, std::string wert, bool istAttribut);

    bool schemapruefung;
    Veranlagungszeitraum veranlagungszeitraum;
    VukoXMLTransferheader* transferheader;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
