#ifndef VUKOXML_ENVELOPE_VUKOXMLTRANSFERHEADERIMPL_H
#define VUKOXML_ENVELOPE_VUKOXMLTRANSFERHEADERIMPL_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoxml/Adresse.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/VukoXMLTransferheader.h"

// The facts of a transfer header and every operation that does not depend on its version.
// The version classes add the descriptors, the version number and the element output.
class VukoXMLTransferheaderImpl : public VukoXMLTransferheader {
public:
    VukoXMLTransferheaderImpl();
    // Copies every field; copy and source share the address until one of them replaces it.
    VukoXMLTransferheaderImpl(const VukoXMLTransferheaderImpl& other) = default;
    ~VukoXMLTransferheaderImpl() override;

    using VukoXMLTransferheader::makeZusatz;

    const std::string& getXmlVorgang() const override;
    const std::string& getTransferTicket() const override;
    void setTransferTicket(const std::string& ticket) override;
    const std::string& getEingangsdatum() const override;
    void setEingangsdatum(const std::string& datum) override;
    const std::string& getVerfahren() const override;
    const std::string& getDatenart() const override;
    const std::string& getTestmerker() const override;
    const std::string& getDatenlieferant() const override;
    const vuko::xml::Adresse& getDatenlieferantAdresse() const override;
    // Exchanges the data supplier's free text with text, without a copy (a read header's
    // text may be large); an address shared with another header is first made its own.
    void tauscheDatenlieferantText(std::string& text);
    // copyTransferHeader for a source released right after: the data supplier's free text
    // moves into the copy instead of being copied, and the source is left without it.
    static VukoXMLTransferheader* kopieStattQuelle(VukoXMLTransferheader& quelle);
    const Veranlagungszeitraum& getVeranlagungsjahr() const override;
    void setVeranlagungsjahr(const Veranlagungszeitraum& zeitraum) override;
    const Unterfallart& getUfa() const override;
    void setUfa(const Unterfallart& unterfallart) override;
    int getDatenteilgroesse() const override;
    void setDatenteilgroesse(int groesse) override;
    void setEmpfaenger(const std::string& empfaengerText) override;
    const std::string& getEmpfaenger() const override;
    const std::string& getVersionClient() const override;
    const std::string& getHerstellerId() const override;
    const vuko::xml::Hersteller& getHersteller() const override;
    void setTransportschluessel(const std::string& schluessel) override;
    const std::string& getTransportschluessel() const override;
    // The creation block: Erstellung/Vuko/Version with one Lib per installed library whose
    // version could be read. VukoException 610301031 when there is none.
    xercesc::DOMElement* makeZusatz(const Veranlagungszeitraum& zeitraum, const std::string& datenartText,
                                    xercesc::DOMDocument* doc) const override;
    const std::string& getTaxonomieVersion() override;
    void setTaxonomieVersion(const std::string& version) override;

    // Stores the send mode that checkXmlVorgang gives; its refusal leaves the old one.
    virtual void setXmlVorgang(const std::string& vorgang);
    virtual void initVariables(const std::string& verfahrenText, const std::string& datenartText,
                               const std::string& vorgang, const std::string& testmerkerText,
                               const std::string& versionClientText, const std::string& datenlieferant,
                               const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum,
                               const Unterfallart& unterfallart);
    virtual void initVariables(const std::string& verfahrenText, const std::string& datenartText,
                               const std::string& vorgang, const std::string& testmerkerText,
                               const std::string& versionClientText, const vuko::xml::Adresse& datenlieferant,
                               const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum,
                               const Unterfallart& unterfallart);
    // Appends a Testmerker element unless the marker says that none was given.
    virtual void appendTestmerker(const std::string& testmerkerText, xercesc::DOMElement* parent,
                                  xercesc::DOMDocument* doc) const;

    // True for the authenticated send modes, which carry a SigUser element.
    bool needsSigUser() const;
    // One Lib element; the version "nicht vorhanden" is written empty.
    xercesc::DOMElement* makeVersionsElement(const std::string& name, const std::string& version,
                                             xercesc::DOMDocument* doc) const;

private:
    std::string verfahren;
    std::string datenart;
    std::string xmlVorgang;
    std::string testmerker;
    std::string transferTicket;
    vuko::xml::Hersteller hersteller;
    std::string transportschluessel;
    boost::shared_ptr<vuko::xml::Adresse> datenlieferantAdresse;
    std::string eingangsdatum;
    std::string empfaenger;
    int datenteilgroesse;
    Veranlagungszeitraum veranlagungsjahr;
    Unterfallart ufa;
    std::string versionClient;
    std::string taxonomieVersion;
};

#endif
