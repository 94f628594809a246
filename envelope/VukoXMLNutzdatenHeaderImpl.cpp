#include "envelope/VukoXMLNutzdatenHeaderImpl.h"

// Even an empty header gets an Adresse, so getDatenlieferant() works on it.
VukoXMLNutzdatenHeaderImpl::VukoXMLNutzdatenHeaderImpl() : datenlieferantAdresse(new vuko::xml::Adresse()) {}

// The base copies just the input encoding, so the values are fetched here, through the source's
// virtual getters. With its own Adresse, a change to one header's address leaves the other's
// alone.
VukoXMLNutzdatenHeaderImpl::VukoXMLNutzdatenHeaderImpl(const VukoXMLNutzdatenHeaderImpl& source)
    : VukoXMLNutzdatenHeader(source),
      version(source.getVersion()),
      xmlVorgang(source.getXmlVorgang()),
      nutzdatenTicket(source.getTicket()),
      empfaenger(source.getEmpfaenger()),
      hersteller(source.getHersteller()),
      datenlieferantAdresse(new vuko::xml::Adresse(*source.getDatenlieferantAdresse())) {}

// The pointer is stored as given, so the caller has to pass a fresh, non-null Adresse that no one
// else keeps.
VukoXMLNutzdatenHeaderImpl::VukoXMLNutzdatenHeaderImpl(const std::string& versionText, const std::string& vorgang,
                                                       const std::string& ticket,
                                                       const vuko::xml::Empfaenger& empfaengerWert,
                                                       const vuko::xml::Hersteller& herstellerWert,
                                                       const boost::shared_ptr<vuko::xml::Adresse>& adresse)
    : version(versionText),
      xmlVorgang(vorgang),
      nutzdatenTicket(ticket),
      empfaenger(empfaengerWert),
      hersteller(herstellerWert),
      datenlieferantAdresse(adresse) {}

VukoXMLNutzdatenHeaderImpl::~VukoXMLNutzdatenHeaderImpl() {}

const std::string& VukoXMLNutzdatenHeaderImpl::getVersion() const { return version; }

std::string VukoXMLNutzdatenHeaderImpl::getXmlVorgang() const { return xmlVorgang; }

std::string VukoXMLNutzdatenHeaderImpl::getNutzdatenTicket() const { return nutzdatenTicket; }

// Virtual call, so a derived class that overrides getNutzdatenTicket() changes this one too.
std::string VukoXMLNutzdatenHeaderImpl::getTicket() const { return getNutzdatenTicket(); }

void VukoXMLNutzdatenHeaderImpl::setNutzdatenTicket(const std::string& ticket) { nutzdatenTicket = ticket; }

void VukoXMLNutzdatenHeaderImpl::setTicket(const std::string& ticket) { setNutzdatenTicket(ticket); }

const vuko::xml::Empfaenger& VukoXMLNutzdatenHeaderImpl::getEmpfaenger() const { return empfaenger; }

const vuko::xml::Hersteller& VukoXMLNutzdatenHeaderImpl::getHersteller() const { return hersteller; }

std::string VukoXMLNutzdatenHeaderImpl::getDatenlieferant() const { return datenlieferantAdresse->datenlieferant; }

vuko::xml::Adresse* VukoXMLNutzdatenHeaderImpl::getDatenlieferantAdresse() const { return datenlieferantAdresse.get(); }
