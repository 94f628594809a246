#ifndef VUKOXML_ENVELOPE_VUKOXMLNUTZDATENHEADERIMPL_H
#define VUKOXML_ENVELOPE_VUKOXMLNUTZDATENHEADERIMPL_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukoxml/Adresse.h"
#include "vukoxml/Empfaenger.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"

// The values of a payload header. The header owns its address alone: every constructor
// makes a new one.
class VukoXMLNutzdatenHeaderImpl : public VukoXMLNutzdatenHeader {
public:
    VukoXMLNutzdatenHeaderImpl();
    // Reads the source through its interface and copies its address.
    VukoXMLNutzdatenHeaderImpl(const VukoXMLNutzdatenHeaderImpl& source);
    ~VukoXMLNutzdatenHeaderImpl() override;

    // The reference is valid as long as the header lives; the text getters below return copies.
    const std::string& getVersion() const override;
    std::string getXmlVorgang() const override;
    std::string getNutzdatenTicket() const override;
    std::string getTicket() const override;
    void setNutzdatenTicket(const std::string& ticket) override;
    void setTicket(const std::string& ticket) override;
    const vuko::xml::Empfaenger& getEmpfaenger() const override;
    const vuko::xml::Hersteller& getHersteller() const override;
    std::string getDatenlieferant() const override;
    // A non-owning pointer, through which even a const header's address can be changed.
    vuko::xml::Adresse* getDatenlieferantAdresse() const override;

protected:
    VukoXMLNutzdatenHeaderImpl(const std::string& versionText, const std::string& vorgang, const std::string& ticket,
                               const vuko::xml::Empfaenger& empfaengerWert, const vuko::xml::Hersteller& herstellerWert,
                               const boost::shared_ptr<vuko::xml::Adresse>& adresse);

private:
    std::string version;
    std::string xmlVorgang;
    std::string nutzdatenTicket;
    vuko::xml::Empfaenger empfaenger;
    vuko::xml::Hersteller hersteller;
    // Must not be null: the copy constructor and getDatenlieferant() dereference it.
    boost::shared_ptr<vuko::xml::Adresse> datenlieferantAdresse;
};

#endif
