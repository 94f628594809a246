#ifndef VUKOXML_VUKOXMLTRANSFERHEADER_H
#define VUKOXML_VUKOXMLTRANSFERHEADER_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/Adresse.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/VerschluesselungsTyp.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace data {
// The declarations below use pointers to this class, so the incomplete type is enough here. A
// caller that passes a derived case needs the derived class's full definition, or the pointer
// conversion does not compile.
class VUkOSteuerFallBase;
}  // namespace data
}  // namespace vuko

// The transfer header of a filing document: every envelope fact as a virtual getter or
// setter, the element output of VukoXML, and the static entry points that make, copy and
// release headers. Headers handed out are raw owning pointers; free them with release.
class VUKOXML_EXPORT VukoXMLTransferheader : public VukoXML {
public:
    // Runs as the base part of a concrete header, since the pure virtuals below rule out a plain
    // VukoXMLTransferheader object.
    VukoXMLTransferheader();
    // Reached from a derived class's copy constructor. Code that holds just a base reference
    // duplicates the header with clone, which keeps the concrete class.
    VukoXMLTransferheader(const VukoXMLTransferheader& other);
    // Virtual through VukoXML, so deleting by base pointer runs the concrete header's destructor
    // too.
    ~VukoXMLTransferheader() override;

    // An int here, while VukoXMLNutzdatenHeader reports its version as text such as "10". The
    // class is exported: inserting or moving a virtual shifts the slots that already built clients
    // call through.
    virtual int getVersion() const = 0;
    // Like the other getters that return a reference, this needs a string that outlives the call.
    // Copy the value if it is needed after the header has been released.
    virtual const std::string& getXmlVorgang() const = 0;
    // This class declares no matching getter for compression or for encryption, so a caller that
    // needs either value later has to remember it.
    virtual void setKompression(KompressionsTyp kompression) = 0;
    virtual void setVerschluesselung(VerschluesselungsTyp verschluesselung) = 0;
    virtual const std::string& getTransferTicket() const = 0;
    virtual void setTransferTicket(const std::string& ticket) = 0;
    virtual const std::string& getEingangsdatum() const = 0;
    virtual void setEingangsdatum(const std::string& datum) = 0;
    virtual const std::string& getVerfahren() const = 0;
    // Neither this nor getVerfahren has a setter in this class. VukoXMLReader::checkXmlSteuerFall
    // compares both with the case's kind: one that differs counts 1, both count 2.
    virtual const std::string& getDatenart() const = 0;
    // Compare with TESTMERKER_NICHT_GESETZT to find out whether a marker was given.
    virtual const std::string& getTestmerker() const = 0;
    virtual const std::string& getDatenlieferant() const = 0;
    // The counterpart of the textual getDatenlieferant; the factories below likewise take the
    // supplier either as text or as an address. The reference is borrowed from the header.
    virtual const vuko::xml::Adresse& getDatenlieferantAdresse() const = 0;
    virtual const Veranlagungszeitraum& getVeranlagungsjahr() const = 0;
    // Set the period before calling the one-argument makeZusatz, which works from the header's own
    // period.
    virtual void setVeranlagungsjahr(const Veranlagungszeitraum& zeitraum) = 0;
    virtual const Unterfallart& getUfa() const = 0;
    virtual void setUfa(const Unterfallart& unterfallart) = 0;
    virtual int getDatenteilgroesse() const = 0;
    // The size is a signed int, so a std::size_t length is narrowed; with a 32-bit int nothing
    // above 2147483647 fits.
    virtual void setDatenteilgroesse(int groesse) = 0;
    // Plain text here, whereas the payload header uses the vuko::xml::Empfaenger type.
    virtual void setEmpfaenger(const std::string& empfaenger) = 0;
    virtual const std::string& getEmpfaenger() const = 0;
    virtual const std::string& getVersionClient() const = 0;
    virtual const std::string& getHerstellerId() const = 0;
    virtual const vuko::xml::Hersteller& getHersteller() const = 0;
    virtual void setTransportschluessel(const std::string& schluessel) = 0;
    virtual const std::string& getTransportschluessel() const = 0;
    // The creation block from the header's own period and data kind.
    virtual xercesc::DOMElement* makeZusatz(xercesc::DOMDocument* doc) const;
    // A derived class that overrides just this overload hides the one-argument form for calls made
    // through the derived type; calls through the base still find both. The element belongs to its
    // DOM document, so it must not be used after that document is released.
    virtual xercesc::DOMElement* makeZusatz(const Veranlagungszeitraum& zeitraum, const std::string& datenart,
                                            xercesc::DOMDocument* doc) const = 0;
    // A new copy of the same concrete class; the caller owns it.
    virtual VukoXMLTransferheader* clone() const = 0;
    // Not const, unlike the other getters, so it cannot be called on a const header.
    virtual const std::string& getTaxonomieVersion() = 0;
    virtual void setTaxonomieVersion(const std::string& version) = 0;

    // The test marker that means that no test marker was given.
    static const std::string& TESTMERKER_NICHT_GESETZT();

    // Version 8 from a tax case.
    static VukoXMLTransferheader* createTransferHeader(vuko::data::VUkOSteuerFallBase* steuerfall,
                                                       const std::string& p_xmlVorgang);
    static VukoXMLTransferheader* createTransferHeader(int version, vuko::data::VUkOSteuerFallBase* steuerfall,
                                                       const std::string& p_xmlVorgang);
    // From values, the data supplier as a text.
    static VukoXMLTransferheader* createTransferHeader(
        const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
        const std::string& versionClient, const std::string& datenlieferant, const vuko::xml::Hersteller& hersteller,
        const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart);
    static VukoXMLTransferheader* createTransferHeader(
        int version, const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
        const std::string& versionClient, const std::string& datenlieferant, const vuko::xml::Hersteller& hersteller,
        const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart);
    // From values, the data supplier as an address.
    static VukoXMLTransferheader* createTransferHeader(const std::string& verfahren, const std::string& datenart,
                                                       const std::string& testmerker, const std::string& versionClient,
                                                       const vuko::xml::Adresse& datenlieferant,
                                                       const vuko::xml::Hersteller& hersteller,
                                                       const std::string& xmlVorgang,
                                                       const Veranlagungszeitraum& zeitraum,
                                                       const Unterfallart& unterfallart);
    static VukoXMLTransferheader* createTransferHeader(
        int version, const std::string& verfahren, const std::string& datenart, const std::string& testmerker,
        const std::string& versionClient, const vuko::xml::Adresse& datenlieferant,
        const vuko::xml::Hersteller& hersteller, const std::string& xmlVorgang, const Veranlagungszeitraum& zeitraum,
        const Unterfallart& unterfallart);
    // A new header of the source's class and version.
    static VukoXMLTransferheader* copyTransferHeader(VukoXMLTransferheader* source);
    // Deletes the header; a null pointer does nothing.
    static void release(VukoXMLTransferheader* header);

    // Wraps an existing DatenTeil into a complete message with a fresh version-8 header.
    static vuko_fehlercode createTransferHeaderString(
        std::string& fehlertext, std::string& nachricht, const std::string& verfahren, const std::string& datenart,
        const std::string& unterfallart, const std::string& vorgang, const std::string& testmerker,
        const std::string& herstellerId, const std::string& datenlieferant, const std::string& zertifikat,
        const std::string& versionClient, boost::shared_ptr<VukoXMLTransferheader>& transferheader,
        const Veranlagungszeitraum& zeitraum, const std::string& transferTicket);
};

#endif
