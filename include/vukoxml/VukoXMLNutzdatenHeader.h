#ifndef VUKOXML_VUKOXMLNUTZDATENHEADER_H
#define VUKOXML_VUKOXMLNUTZDATENHEADER_H

#include <string>

#include "vukoxml/Adresse.h"
#include "vukoxml/Empfaenger.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/vukoxml_export.h"

class MorvexVorsatz;

namespace vuko {
namespace data {
class VUkOSteuerFallBase;
}  // namespace data
}  // namespace vuko

// The payload header that opens every Nutzdatenblock. Its factories hand out new headers
// of version "10" as raw owning pointers; the caller deletes them.
class VUKOXML_EXPORT VukoXMLNutzdatenHeader : public VukoXML {
public:
    VukoXMLNutzdatenHeader();
    // Takes over only the source's input encoding.
    VukoXMLNutzdatenHeader(const VukoXMLNutzdatenHeader& source);
    ~VukoXMLNutzdatenHeader() override;

    virtual const std::string& getVersion() const = 0;
    virtual std::string getXmlVorgang() const = 0;
    virtual std::string getNutzdatenTicket() const = 0;
    virtual std::string getTicket() const = 0;
    virtual void setNutzdatenTicket(const std::string& ticket) = 0;
    virtual void setTicket(const std::string& ticket) = 0;
    virtual const vuko::xml::Empfaenger& getEmpfaenger() const = 0;
    virtual const vuko::xml::Hersteller& getHersteller() const = 0;
    virtual std::string getDatenlieferant() const = 0;
    // The header's own address, borrowed.
    virtual vuko::xml::Adresse* getDatenlieferantAdresse() const = 0;

    // Version "10" from a tax case.
    static VukoXMLNutzdatenHeader* createNutzdatenHeader(vuko::data::VUkOSteuerFallBase* fall,
                                                         const std::string& ticket, const std::string& vorgang);
    static VukoXMLNutzdatenHeader* createNutzdatenHeader(const std::string& version,
                                                         vuko::data::VUkOSteuerFallBase* fall,
                                                         const std::string& ticket, const std::string& vorgang);
    // Version "10" from a Vorsatz.
    static VukoXMLNutzdatenHeader* createNutzdatenHeader(const MorvexVorsatz& vorsatz, const std::string& ticket,
                                                         const std::string& vorgang);
    static VukoXMLNutzdatenHeader* createNutzdatenHeader(const std::string& version, const MorvexVorsatz& vorsatz,
                                                         const std::string& ticket, const std::string& vorgang);
    // From values; the version must be "10" or "000010".
    static VukoXMLNutzdatenHeader* createNutzdatenHeader(const std::string& version, const std::string& vorgang,
                                                         const std::string& ticket,
                                                         const vuko::xml::Empfaenger& empfaenger,
                                                         const vuko::xml::Hersteller& hersteller,
                                                         const std::string& datenlieferant);
    // From values with an address; the header keeps version "10".
    static VukoXMLNutzdatenHeader* createNutzdatenHeader(const std::string& version, const std::string& vorgang,
                                                         const std::string& ticket,
                                                         const vuko::xml::Empfaenger& empfaenger,
                                                         const vuko::xml::Hersteller& hersteller,
                                                         const vuko::xml::Adresse& datenlieferant);
};

#endif
