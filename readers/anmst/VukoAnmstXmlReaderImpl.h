#ifndef VUKOXML_READERS_ANMST_VUKOANMSTXMLREADERIMPL_H
#define VUKOXML_READERS_ANMST_VUKOANMSTXMLREADERIMPL_H

#include <map>
#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "platform/DebugLog.h"
#include "readers/KopfFortsetzung.h"
#include "readers/anmst/AnmstReaderKonstanten.h"
#include "readers/anmst/Mandant.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoutil/Logger.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/AnmstAdresse.h"
#include "vukoxml/FormaleChecksAnmst.h"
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
    // The same; with fortsetzung (see VukoAmnstXmlReader::readFromString) the walk of a header
    // reading over xml is continued where it may be.
    vuko_fehlercode readAnmstFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                        boost::shared_ptr<VukoXMLTransferheader>& transferheader,
                                        PruefErgebnis& pruefErgebnis, KopfFortsetzung* fortsetzung);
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

    // The reader's logger, fetched when the object is made and again when a document is
    // read (not per record); may be null.
    vuko::logger::Logger* anmstLog;
    // The formal checks, made once for the collector they report to instead of once per
    // value; see pruefungen().
    std::unique_ptr<vuko::io::checks::anmst::FormaleChecksAnmst> formaleChecks;
    PruefErgebnis* formaleChecksFuer;
    // Kept buffer of the protocol text written per value; it starts with KENNZAHL_VOR, which
    // stays from one value to the next.
    std::string protokollText;

    // The log helpers of the reader's member functions, on the logger held above; the
    // texts are built only when their level is on.
    vuko::logger::Logger* anmstLogger() const { return anmstLog; }
    template <typename TextFn>
    void anmstDebug(TextFn text) const {
        if (anmstLog != nullptr && anmstLog->isDebugEnabled()) anmstLog->debug(text());
    }
    template <typename TextFn>
    void anmstInfo(TextFn text) const {
        if (anmstLog != nullptr && anmstLog->isInfoEnabled()) anmstLog->info(text());
    }
    template <typename TextFn>
    void anmstError(TextFn text) const {
        if (anmstLog != nullptr && anmstLog->isErrorEnabled()) anmstLog->error(text());
    }
    // A literal is made a text only when the trace is written.
    template <typename Text>
    void anmstTraceEnter(const Text& text) const {
        vuko::vukoxml::traceEnter(anmstLog, text);
    }
    template <typename Text>
    void anmstTraceLeave(const Text& text) const {
        vuko::vukoxml::traceLeave(anmstLog, text);
    }
    // A protocol record (number 99), written whenever the logger exists.
    void anmstProtokoll(const std::string& kontext, const std::string& text, int code) const {
        if (anmstLog != nullptr) anmstLog->protocol(kontext, 99, text, code);
    }

private:
    VukoAnmstXmlReaderImpl(const VukoAnmstXmlReaderImpl&) = delete;
    VukoAnmstXmlReaderImpl& operator=(const VukoAnmstXmlReaderImpl&) = delete;

    // readNutzdatenBloecke; with ersterKopfGelesen the walk stands on the end tag of the first
    // block's payload header, which nutzdatenheader holds.
    vuko_fehlercode leseNutzdatenBloecke(vuko::data::SteuerfallListe& liste, bool ersterKopfGelesen);
    // The formal checks reporting to the current collector (made anew when it changed).
    vuko::io::checks::anmst::FormaleChecksAnmst& pruefungen();
    // Withdraws the case from the collector it was announced to, then deletes it.
    void verwerfeSteuerfall();
    // The shared part of the adviser and company checks: role prefix such as "BERATER".
    vuko_fehlercode checkAdresseAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse,
                                                     const std::string& praefix);
    // Value of an entry of elementWerte, empty when absent; valid until elementWerte changes.
    const std::string& elementWert(const std::string& schluessel) const;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
