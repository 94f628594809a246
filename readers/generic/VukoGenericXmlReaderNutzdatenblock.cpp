/*
 * Turns one payload block into a tax case and adds it to the list. The case is created with an id
 * that has no tax number, announced to the result collector, filled from the two headers and then
 * from the mapped XPaths, and only then given its final id where the Datenart calls for one. The
 * transfer header, the assessment period and a started walk must be in place beforehand. Until the
 * list takes the case, a local holder owns it, so an early return or an exception leaves no
 * half-filled case behind.
 */
#include <memory>

#include "readers/generic/GenericReaderIntern.h"
#include "readers/uebernehmeHeaderDaten.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/Empfaenger.h"
#include "vukoxml/VukoGenericXmlReaderImpl.h"

namespace vuko {
namespace xml {
namespace reader {

using generic::getGenericReaderLogger;

namespace {

const std::string KEIN_NUTZDATENHEADER("<NutzdatenHeader> wurde nicht gefunden.");

// Unlike debug and info below, this writes without asking for a log level.
void protokoll(const std::string& kontext) {
    vuko::logger::Logger* genLogger = getGenericReaderLogger();
    if (genLogger != nullptr) {
        genLogger->protocol(kontext, 99, "", 99);
    }
}

void debug(const std::string& text) {
    vuko::logger::Logger* genLogger = getGenericReaderLogger();
    if (genLogger != nullptr && genLogger->isDebugEnabled()) {
        genLogger->debug(text);
    }
}

void info(const std::string& text) {
    vuko::logger::Logger* genLogger = getGenericReaderLogger();
    if (genLogger != nullptr && genLogger->isInfoEnabled()) {
        genLogger->info(text);
    }
}

// Holds the block's new case until the list takes it. A case that never reaches the list is
// withdrawn from the collector it was announced to before it is deleted.
class FallHalter {
public:
    explicit FallHalter(PruefErgebnis& ergebnis) : pruefergebnis(ergebnis), fall(nullptr), angekuendigt(false) {}
    // Runs on every way out of readNutzdatenblock. After freigeben the pointer is null, so neither
    // the withdrawal nor the delete happens.
    ~FallHalter() {
        if (fall != nullptr) {
            if (angekuendigt) {
                pruefergebnis.clearSteuerfall();
            }
            delete fall;
        }
    }
    FallHalter(const FallHalter&) = delete;
    FallHalter& operator=(const FallHalter&) = delete;

    void ankuendigen() {
        pruefergebnis.setSteuerfall(fall);
        // Set only after setSteuerfall has returned, so a throw there does not lead to withdrawing
        // a case that was never announced.
        angekuendigt = true;
    }
    // Passes ownership to the caller. The collector is not told, so the announcement stands for a
    // case that went into the list.
    vuko::data::VUkOSteuerFallBase* freigeben() {
        vuko::data::VUkOSteuerFallBase* f = fall;
        fall = nullptr;
        return f;
    }

    // Only a reference, so the collector must outlive the holder.
    PruefErgebnis& pruefergebnis;
    vuko::data::VUkOSteuerFallBase* fall;
    bool angekuendigt;
};

}  // namespace

vuko_fehlercode VukoGenericXmlReaderImpl::readNutzdatenblock(vuko::data::SteuerfallListe& liste,
                                                             PruefErgebnis& pruefergebnis) {
    protokoll("Header auswerten.");
    // Only the exact text "MorvexErklaerung" selects STEUERFALL_ERKLAERUNG; any other Verfahren,
    // an empty one included, gives STEUERFALL_ANMELDUNG.
    const vuko::data::VUkOSteuerfallType typ = transferheader->getVerfahren() == "MorvexErklaerung"
                                                   ? vuko::data::STEUERFALL_ERKLAERUNG
                                                   : vuko::data::STEUERFALL_ANMELDUNG;
    const vuko::xml::FallArt fallart = vuko::xml::FallArt::createFallArtFromXmlart(transferheader->getDatenart());
    const std::string ufaText = fallart.getUnterfallartAsString();

    protokoll("Erzeugen leerer SteuerfallId");
    debug("SteuerId erzeugen.");
    // The tax number is a field of the payload and not yet read, so the case starts with an empty
    // one. setSteuerfallId fills it in later for some Datenarten.
    const SteuerId steuerId(SteuerNummer(""), "", "");
    debug("SteuerFallId erzeugen. UFA: " + ufaText + " Veranlagungszeitraum: " + veranlagungszeitraum.getText());
    const SteuerFallId id(steuerId, Unterfallart(ufaText.c_str()), veranlagungszeitraum);

    FallHalter halter(pruefergebnis);
    halter.fall = vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(typ, id);
    if (halter.fall == nullptr) {
        const std::string message = "Steuerfallfeldwerteobjekterzeugung fehlgeschlagen. SteuerFallId:" + id.toString();
        reportError(message);
        vuko::logger::Logger* genLogger = getGenericReaderLogger();
        if (genLogger != nullptr && genLogger->isDebugEnabled()) {
            genLogger->traceLeave("erzeugeSteuerFallObjekt mit Fehler. SteuerfallId:" + id.toString());
        }
        // The holder has a null pointer here and does nothing. The exception also ends the block
        // loop in read, which turns it into VUKO_XML_FEHLER.
        throw vuko::exception::VukoException(VUKO_XML_FEHLER, message);
    }
    // Has to follow the null check, because it hands the bare pointer to the collector.
    halter.ankuendigen();

    const bool gefunden = parseToElement(generic::ELEMENT_NUTZDATENHEADER, generic::ELEMENT_NUTZDATENBLOCK);
    moreToRead = gefunden;
    if (!gefunden) {
        reportError(KEIN_NUTZDATENHEADER);
        // Leaving here lets the holder withdraw and delete the new case, so this block adds
        // nothing to the list.
        return VUKO_XML_FEHLERHAFTER_INHALT;
    }
    // The header comes back as a raw pointer that this function must free; the unique_ptr does so
    // on each path below.
    std::unique_ptr<VukoXMLNutzdatenHeader> header(readNutzdatenheader());
    if (!header) {
        reportError(KEIN_NUTZDATENHEADER);
        return VUKO_XML_FEHLERHAFTER_INHALT;
    }
    info("Nutzdatenheader auswerten");
    empfaengerSetzen(*header, halter.fall);
    uebernehmeEmpfaenger(*header, *halter.fall);
    info(std::string("TransferHeader") + " auswerten");
    uebernehmeTransferheaderDaten(*transferheader, *halter.fall);

    protokoll("Nutzdaten einlesen...");
    info("VUkOXPathMappingService f\374r (" + ufaText + ", " + veranlagungszeitraum.getText() + ") laden");  // für
    std::unique_ptr<vuko::service::VUkOXPathMappingService> service;
    // A mapping service that cannot be loaded shows itself as an exception or as a null pointer.
    // Both mean that this reader is not responsible for the combination of Unterfallart and
    // period. Anything not derived from std::exception passes on to the handlers in read.
    try {
        service.reset(vuko::service::getXPathMappingService(Unterfallart(ufaText.c_str()), veranlagungszeitraum));
    } catch (const std::exception& e) {
        reportError(e.what());
        return VUKO_IO_READER_NICHT_ZUSTAENDIG;
    }
    if (!service) {
        protokoll("VUkOXPathMappingService wurde nicht gefunden. Unterfalllart:" + ufaText +
                  " Veranlagungszeitraum: " + veranlagungszeitraum.getText());
        return VUKO_IO_READER_NICHT_ZUSTAENDIG;
    }

    // The service is only lent and is freed when this function ends. The code returned here may
    // ask read for another block.
    vuko_fehlercode rc = bearbeiteXpaths(parser, service.get(), halter.fall);
    // Must come after bearbeiteXpaths, since it looks up the tax number among the field values of
    // the case.
    setSteuerfallId(fallart, halter.fall);
    liste.verfahren = transferheader->getVerfahren();
    // From here the list holds the case, even if the error counts below turn the result into a
    // failure.
    liste.add(halter.freigeben());

    // Parser errors outrank the code from bearbeiteXpaths, and fatal ones come first: 1 fatal and
    // 3 plain errors give VUKO_XML_FEHLERHAFTER_INHALT, 0 and 3 give VUKO_XML_SCHEMAFEHLER, 0 and
    // 0 keep rc. An overridden repeat code also stops the loop in read, so later blocks are not
    // read.
    if (parser->getFatalErrors() > 0) {
        rc = VUKO_XML_FEHLERHAFTER_INHALT;
    } else if (parser->getErrors() > 0) {
        rc = VUKO_XML_SCHEMAFEHLER;
    }
    return rc;
}

void VukoGenericXmlReaderImpl::empfaengerSetzen(const VukoXMLNutzdatenHeader& nutzdatenheader,
                                                vuko::data::VUkOSteuerFallBase* fall) {
    // compare gives 0 for equal texts, so every other Unterfallart leaves the case unchanged.
    if (fall->getUnterfallart().compare(vuko::xml::UNTERFALLART_ZMDO) != 0) {
        return;
    }
    const vuko::xml::Empfaenger& empfaenger = nutzdatenheader.getEmpfaenger();
    const FeldSchluessel typ(0, "EmpfaengerTyp", 1, 1);
    fall->setFeldWert(typ, empfaenger.id, 0);
    debug(typ.toString() + " mit '" + empfaenger.id + "' eingef\374gt");  // eingefügt
    const FeldSchluessel name(0, "EmpfaengerName", 1, 1);
    fall->setFeldWert(name, empfaenger.wert, 0);
    debug(name.toString() + " mit '" + empfaenger.wert + "' eingef\374gt");  // eingefügt
}

// Replaces the provisional id by one with the tax number from the payload. The Datenart decides
// which field holds that number; for the rest the id from the start of the block stays.
void VukoGenericXmlReaderImpl::setSteuerfallId(const vuko::xml::FallArt& fallart,
                                               vuko::data::VUkOSteuerFallBase* fall) {
    const std::string& xmlDatenart = fallart.getXmlDatenart();
    std::string feld;
    if (xmlDatenart == vuko::xml::DATENART_ZMDO) {
        feld = "knri_UStIdNr_Inland";
    } else if (xmlDatenart == "KapEStA" || xmlDatenart == "KapEStInvStG") {
        feld = "BuStNr";
    } else {
        return;
    }
    bool gefunden = false;
    const std::string steuernummer = fall->getFeldWert(gefunden, feld, 1, 1);
    debug("SteuerFallId erzeugen.");
    // Only the tax number is new. Unterfallart and period are carried over from the case itself,
    // so the id still matches the mapping the fields were read with.
    const SteuerFallId id(SteuerId(SteuerNummer(steuernummer), "", ""), fall->getUnterfallart(),
                          fall->steuerFallId.veranlagungszeitraum);
    fall->setSteuerFallId(id);
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
