#ifndef VUKOXML_READERS_ANMST_VUKOANMSTXMLREADERIMPL_H
#define VUKOXML_READERS_ANMST_VUKOANMSTXMLREADERIMPL_H

#include <map>
#include <string>

#include <boost/shared_ptr.hpp>

#include "readers/anmst/Mandant.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/AnmstAdresse.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace vuko {
namespace xml {
namespace reader {

// Reads one advance-return document: the transfer header, then one case per payload block.
// Used for exactly one document; a case not yet handed to the list dies with the object.
class VukoAnmstXmlReaderImpl : public virtual VukoAmnstXmlReader {
public:
    VukoAnmstXmlReaderImpl();
    ~VukoAnmstXmlReaderImpl() override;

    // The parser reads `xml` in place: the text must outlive this reader.
    virtual vuko_fehlercode readAnmstFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                                boost::shared_ptr<VukoXMLTransferheader>& transferheader,
                                                PruefErgebnis& pruefErgebnis);
    virtual vuko_fehlercode readAnmeldungssteuern(const VukoXMLTransferheader& transferheader,
                                                  const VukoXMLNutzdatenHeader& nutzdatenheader);
    virtual vuko_fehlercode readNutzdatenBloecke(vuko::data::SteuerfallListe& liste);
    virtual void verarbeiteKennzahl();
    virtual void verarbeiteKennzahl_09();
    virtual vuko_fehlercode readMandant(const std::string& Adressart, vuko::xml::Mandant& mandant);
    virtual vuko_fehlercode storeMandant(const vuko::xml::Mandant& mandant);
    virtual bool setSteuerfall();
    virtual int addFormalenFehler();
    virtual int addFormalenFehler(bool fehler);
    virtual int getFormaleFehler() const;
    virtual vuko_fehlercode readSteuerfallAbschnitt();
    virtual vuko_fehlercode readDatenlieferant(boost::shared_ptr<DatenLieferant>& datenLieferant);
    virtual vuko_fehlercode checkDatenlieferant(const DatenLieferant& datenLieferant);
    virtual vuko_fehlercode checkHeaders();
    virtual vuko_fehlercode checkSteuerfall();
    virtual vuko_fehlercode checkBeraterAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse);
    virtual vuko_fehlercode checkUnternehmerAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse);

protected:
    int formaleFehler;
    PruefErgebnis* pruefErgebnis;
    vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall;
    std::map<std::string, std::string> elementWerte;
    boost::shared_ptr<VukoXMLTransferheader> transferheader;
    boost::shared_ptr<VukoXMLNutzdatenHeader> nutzdatenheader;

private:
    VukoAnmstXmlReaderImpl(const VukoAnmstXmlReaderImpl&) = delete;
    VukoAnmstXmlReaderImpl& operator=(const VukoAnmstXmlReaderImpl&) = delete;

    // Withdraws the case from the collector it was announced to, then deletes it.
    void verwerfeSteuerfall();
    // The shared part of the adviser and company checks: role prefix such as "BERATER".
    vuko_fehlercode checkAdresseAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse,
                                                     const std::string& praefix);
    // Value of an entry of elementWerte, empty when absent.
    std::string elementWert(const std::string& schluessel) const;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
