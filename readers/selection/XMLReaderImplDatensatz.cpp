// The plug-in candidate: turns the records of a data-set reader service into tax cases.

#include "readers/selection/XMLReaderImplDatensatz.h"

#include <memory>

#include "readers/uebernehmeHeaderDaten.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoxml/VukoXMLReader.h"

namespace vuko {
namespace xml {

namespace {

const std::string NICHT_INITIALISIERT("Pluggable Reader adapter wurde nicht initialisiert!");
const std::string KEIN_STEUERFALL("Pluggable Reader adapter: Der Steuerfall konnte nicht erzeugt werden!");

// An announced case that has not reached the list: withdrawn from the collector before it
// is deleted, so that the collector never holds a deleted case.
class AngekuendigterFall {
public:
    AngekuendigterFall(vuko::data::VUkOSteuerFallBase* neuerFall, PruefErgebnis& ergebnis)
        : fall(neuerFall), pruefergebnis(ergebnis) {
        pruefergebnis.setSteuerfall(fall);
    }
    ~AngekuendigterFall() { verwerfen(); }
    vuko::data::VUkOSteuerFallBase* get() const { return fall; }
    void verwerfen() {
        if (fall != nullptr) {
            pruefergebnis.clearSteuerfall();
            delete fall;
            fall = nullptr;
        }
    }
    void uebergeben(vuko::data::SteuerfallListe& liste) {
        liste.add(fall);
        fall = nullptr;
    }

private:
    AngekuendigterFall(const AngekuendigterFall&) = delete;
    AngekuendigterFall& operator=(const AngekuendigterFall&) = delete;

    vuko::data::VUkOSteuerFallBase* fall;
    PruefErgebnis& pruefergebnis;
};

}  // namespace

XMLReaderImpl<vuko::service::DatensatzReaderService>::XMLReaderImpl(
    const boost::shared_ptr<vuko::service::VUkODatensatzReaderService>& readerService, const Unterfallart& art,
    const boost::shared_ptr<VukoXMLTransferheader>& header)
    : fehlertext(), schemapruefung(false), service(readerService), unterfallart(art), transferheader(header) {}

XMLReaderImpl<vuko::service::DatensatzReaderService>::~XMLReaderImpl() {}

bool XMLReaderImpl<vuko::service::DatensatzReaderService>::istZustaendig(const std::string&) { return true; }

void XMLReaderImpl<vuko::service::DatensatzReaderService>::aktiviereSchemapruefung(bool an) { schemapruefung = an; }

const std::string& XMLReaderImpl<vuko::service::DatensatzReaderService>::getFehlertext() const { return fehlertext; }

vuko_fehlercode XMLReaderImpl<vuko::service::DatensatzReaderService>::leseSteuerfaelle(
    const std::string& xml, vuko::data::SteuerfallListe& liste, VukoXMLTransferheader*& aktuellerHeader,
    PruefErgebnis& pruefergebnis, bool) {
    aktuellerHeader = nullptr;
    if (!service) {
        fehlertext = NICHT_INITIALISIERT;
        VukoXMLReader::setLastErrors(fehlertext);
        return VUKO_XML_FEHLER;
    }
    // One identity for every case of this read: no tax number, this kind, no period.
    const SteuerFallId id(SteuerId(SteuerNummer(""), "", ""), unterfallart, Veranlagungszeitraum());
    service->setDokument(xml.data(), xml.size());

    const bool bilanz = transferheader && transferheader->getVerfahren() == VERFAHREN_MORVEX_BILANZ;
    if (transferheader) {
        // The list carries the procedure of the header its cases are read under.
        liste.verfahren = transferheader->getVerfahren();
    }
    vuko_fehlercode rc = static_cast<vuko_fehlercode>(0);
    while (rc == 0 && service->hatWeiterenDatensatz()) {
        vuko::data::VUkOSteuerFallBase* neuerFall =
            vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG, id);
        if (neuerFall == nullptr) {
            // Without a case the record cannot be read; never announce or fill a null case.
            fehlertext = KEIN_STEUERFALL;
            VukoXMLReader::setLastErrors(fehlertext);
            return VUKO_XML_FEHLER;
        }
        AngekuendigterFall fall(neuerFall, pruefergebnis);
        const int r = service->fuelleSteuerfall(fall.get(), pruefergebnis);
        switch (r) {
            case 0:
                if (transferheader) {
                    uebernehmeTransferheaderDaten(*transferheader, *fall.get());
                }
                fall.uebergeben(liste);
                break;
            case 1:
                rc = VUKO_XML_FEHLERHAFTER_INHALT;
                if (bilanz) {
                    fall.uebergeben(liste);
                }
                break;
            case 2:
                rc = VUKO_IO_READER_FORMALE_FEHLER;
                fall.uebergeben(liste);
                break;
            case 3: rc = VUKO_IO_READER_NICHT_ZUSTAENDIG; break;
            default:
                // Skipped record: the case goes, the next record is read.
                break;
        }
    }
    return rc;
}

}  // namespace xml
}  // namespace vuko
