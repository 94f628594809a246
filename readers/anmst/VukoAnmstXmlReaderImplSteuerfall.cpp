// The Steuerfall section of an advance return: the case, its identity, period and kind,
// its section fields and parties, and the formal checks of the case against the headers.

#include <string>

#include "readers/anmst/AnmstReaderKonstanten.h"
#include "readers/anmst/VukoAnmstXmlReaderImpl.h"
#include "readers/uebernehmeHeaderDaten.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/FormaleChecksAnmst.h"
#include "vukoxml/InvalidFormatException.h"

using namespace vuko::xml::anmstkonstanten;

namespace vuko {
namespace xml {
namespace reader {

namespace {

bool istErlaubteReihenfolge(const std::string& code) {
    // Texts made once: compared as strings, most differ in length already.
    static const std::string erlaubt[] = {"SteuArt",     "SteuBeArt",   "SteuMaArt",   "SteuUnArt",
                                          "SteuBeMaArt", "SteuBeUnArt", "SteuMaUnArt", "SteuBeMaUnArt"};
    for (const std::string& e : erlaubt) {
        if (code == e) return true;
    }
    return false;
}

}  // namespace

bool VukoAnmstXmlReaderImpl::setSteuerfall() {
    anmstTraceEnter("VukoAnmstXmlReaderImpl::setSteuerfall ");
    vuko::data::VUkOSteuerFallBase* neu = vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(
        static_cast<vuko::data::VUkOSteuerfallType>(1));
    vuko::data::anmst::VUkOAnmeldeSteuerFall* fall = dynamic_cast<vuko::data::anmst::VUkOAnmeldeSteuerFall*>(neu);
    if (fall == nullptr) {
        // A case of another class is of no use here and belongs to nobody else.
        delete neu;
    }
    if (fall != steuerfall) {
        verwerfeSteuerfall();
        steuerfall = fall;
    }
    if (steuerfall == nullptr) {
        const std::string text = "Steuerfallfeldwerteobjekterzeugung fehlgeschlagen. ";
        reportError(text);
        anmstTraceLeave("VukoAnmstXmlReaderImpl::AnmstReader::erzeugeSteuerFallObjekt mit Fehler. ");
        throw vuko::exception::VukoException(VUKO_XML_FEHLER, text);
    }
    if (pruefErgebnis != nullptr) {
        pruefErgebnis->setSteuerfall(steuerfall);
    }
    anmstTraceLeave("VukoAnmstXmlReaderImpl::setSteuerfall. ");
    return true;
}

vuko_fehlercode VukoAnmstXmlReaderImpl::readSteuerfallAbschnitt() {
    // The registry's entries, not copies: they live as long as the registry.
    const vuko::xml::FallArt* fallArt = &vuko::xml::FallArt::getNull();
    vuko::xml::AnmstAdresse berater;
    vuko::xml::AnmstAdresse unternehmer;
    vuko::xml::Mandant mandant;
    std::string reihenfolge;
    bool mandantGelesen = false;
    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);

    elementWerte[ZEITRAUM] = "00";
    // Which of the identity's three elements (tax number, period, year) were read already.
    bool steuernummerGelesen = false;
    bool zeitraumGelesen = false;
    bool jahrGelesen = false;
    setSteuerfall();

    while (moreToRead && ergebnis == 0) {
        bool neuesElement = false;
        if (parser->hasNewElement()) {
            neuesElement = true;
            // The parser's record, not a copy: overwritten when a branch reads on.
            const std::string& name = getCurrentElementName();
            // The Kennzahlen first: most elements are one; no other name here starts so.
            if (beginntMitKz(name)) {
                verarbeiteKennzahl();
            } else if (name == STEUERFALL) {
                reihenfolge = "Steu";
            } else if (name == STEUERNUMMER || name == ZEITRAUM || name == JAHR) {
                // The case's identity is stated once: a repetition is a finding, the first value stays.
                // The name is taken from the constants before reading: a child element
                // overwrites the parser's record.
                const bool istJahr = name == JAHR;
                const std::string& element = istJahr ? JAHR : (name == ZEITRAUM ? ZEITRAUM : STEUERNUMMER);
                bool& gelesen = istJahr ? jahrGelesen : (name == ZEITRAUM ? zeitraumGelesen : steuernummerGelesen);
                const std::string wert = leseGefundenesElement(element);
                if (gelesen) {
                    pruefungen().reportDoppelteKennzahl(element);
                    addFormalenFehler(true);
                } else {
                    gelesen = true;
                    elementWerte[element] = wert;
                    if (istJahr && wert.size() < 4) {
                        reportError("Wert im Element Jahr zu kurz. (" + wert + ")");
                    }
                }
            } else if (name == BERATER) {
                ergebnis = readAddress(BERATER, berater);
                if (ergebnis == 0) reihenfolge += "Be";
            } else if (name == MANDANT) {
                ergebnis = readMandant(MANDANT, mandant);
                mandantGelesen = true;
                if (ergebnis == 0) reihenfolge += "Ma";
            } else if (name == UNTERNEHMER) {
                ergebnis = readAddress(UNTERNEHMER, unternehmer);
                if (ergebnis == 0) reihenfolge += "Un";
            } else if (name == LOHNSTEUERANMELDUNG || name == UMSATZSTEUERVORANMELDUNG ||
                       name == DAUERFRISTVERLAENGERUNG || name == UMSATZSTEUERSONDERVORAUSZAHLUNG) {
                reihenfolge += "Art";
                elementWerte[ANMELDUNGSSTEUERN] = name;
                const char* art = name == LOHNSTEUERANMELDUNG ? "64" : (name == UMSATZSTEUERVORANMELDUNG ? "58" : "57");
                fallArt = &vuko::xml::FallArt::createFallArt(art);
            } else {
                reportError("Unerwartetes Element: " + name);
            }
        }
        // A self-closing Steuerfall ends its section in the step that opened it. The name of
        // the open element is asked last: only when the closed one was a Steuerfall.
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == STEUERFALL &&
            (!neuesElement || getCurrentElementName() == STEUERFALL)) {
            break;
        }
        if (ergebnis != 0) break;
        moreToRead = parseNext();
        if (!moreToRead) {
            reportError("Unerwartetes Fileende beim lesen eines '" + STEUERFALL + "' Elementes. ");
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
        }
    }

    if (!istErlaubteReihenfolge(reihenfolge)) {
        reportError("Reihenfolge der optionalen Elemente Berater, Mandant, Unternehmer entspricht nicht der "
                    "Schemaspezifikation.");
    }

    const std::string& jahr = elementWert(JAHR);
    const std::string& zeitraum = elementWert(ZEITRAUM);
    // The identity carries the period text as read; one that does not fit keeps the error
    // flag and the numbers its texts spell, never a year 0 for a year that was given.
    Veranlagungszeitraum vz(jahr + zeitraum, "YYYYZZ");
    if (vz.isUngueltig()) {
        vz.art = 5;
        vz.jahr = vuko::vukoutil::isOnlyDigits(jahr) ? vuko::vukoutil::string2Int(jahr) : 0;
        vz.zeitraum = vuko::vukoutil::isOnlyDigits(zeitraum) ? vuko::vukoutil::string2Int(zeitraum) : 0;
    }
    anmstProtokoll("Anmeldesteuernxml einlesen: Veranlagungszeitraum (Jahr: " + jahr + " Zeitraum: " + zeitraum + ")",
                   "", 99);

    const std::string unterfallartText = fallArt->getUnterfallartAsString();
    anmstInfo([&] { return "SteuerId erzeugen. Unterfallart: " + unterfallartText; });
    const std::string& steuernummer = elementWert(STEUERNUMMER);
    const SteuerId steuerId(SteuerNummer(steuernummer), "", "");
    anmstDebug([] { return std::string("SteuerFallId erzeugen."); });
    const Unterfallart unterfallart(unterfallartText.c_str());
    const SteuerFallId id(steuerId, unterfallart, vz);
    anmstInfo([&] { return "Neue SteuerFallId setzen: " + id.toString(); });
    steuerfall->setSteuerFallId(id);

    // The keys of the fixed fields, made once.
    static const FeldSchluessel LFNR(0, "SATZ_4_LFNR", 1, 1);
    static const FeldSchluessel AZ_JAHR(0, "SATZ_4_AZ_JAHR", 1, 1);
    static const FeldSchluessel AZ_ZEITRAUM(0, "SATZ_4_AZ_ZEITRAUM", 0, 0);
    static const FeldSchluessel AZ_STEUERNUMMER(0, "SATZ_4_STEUERNUMMER", 1, 1);
    steuerfall->setFeldWert(LFNR, "000001", 0);
    steuerfall->setFeldWert(AZ_JAHR, jahr, 0);
    steuerfall->setFeldWert(AZ_ZEITRAUM, zeitraum, 0);
    steuerfall->setFeldWert(AZ_STEUERNUMMER, steuernummer, 0);

    if (elementWert(ANMELDUNGSSTEUERN) == UMSATZSTEUERSONDERVORAUSZAHLUNG) {
        steuerfall->setAnmeldetyp(56);
    } else {
        steuerfall->setAnmeldetyp(static_cast<int>(fallArt->getUnterfallartAsInt()));
    }
    steuerfall->setVersion(elementWert(ANMELDUNGSSTEUERN_VERSION));

    anmstDebug([] { return std::string("Nutzdatenheader auswerten"); });
    if (nutzdatenheader) {
        uebernehmeEmpfaenger(*nutzdatenheader, *steuerfall);
    }
    anmstDebug([] { return "TransferHeader" + std::string(" auswerten"); });
    if (transferheader) {
        uebernehmeTransferheaderDaten(*transferheader, *steuerfall);
    }

    // A party with a finding is left out and counted as a formal error; a party the case
    // refuses is a failure of the section.
    const vuko_fehlercode unternehmerRc = checkUnternehmerAndStoreToSteuerfall(unternehmer);
    if (unternehmerRc != 0) {
        anmstError([] { return std::string("Unternehmer konnte nicht im Steuerfall gespeichert werden."); });
        if (unternehmerRc != VUKO_IO_READER_FORMALE_FEHLER) ergebnis = VUKO_XML_FEHLER;
    }
    const vuko_fehlercode beraterRc = checkBeraterAndStoreToSteuerfall(berater);
    if (beraterRc != 0) {
        anmstError([] { return std::string("Berater konnte nicht im Steuerfall gespeichert werden."); });
        if (beraterRc != VUKO_IO_READER_FORMALE_FEHLER) ergebnis = VUKO_XML_FEHLER;
    }
    if (ergebnis == 0 && mandantGelesen) {
        ergebnis = storeMandant(mandant);
    }
    verarbeiteKennzahl_09();
    return ergebnis;
}

vuko_fehlercode VukoAnmstXmlReaderImpl::checkSteuerfall() {
    const int vorher = getFormaleFehler();
    checkHeaders();
    vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();

    const std::string datenart = transferheader ? transferheader->getDatenart() : std::string();
    if (!checks.falscheDatenart(datenart, elementWert(ANMELDUNGSSTEUERN_ART))) {
        addFormalenFehler();
        anmstDebug([] { return std::string("Formaler Fehler aufgetreten: falscheDatenart"); });
    }
    addFormalenFehler(!checks.istNumerisch(elementWert(ERSTELLUNGSDATUM), 8, ""));
    const std::string& zeitraum = elementWert(ZEITRAUM);
    const bool zeitraumNumerisch = checks.istNumerisch(zeitraum, 30, "");
    addFormalenFehler(!zeitraumNumerisch);
    const bool zeitraumGueltig = checks.istGueltigerZeitraum_Steuerfall(zeitraum);
    addFormalenFehler(!zeitraumGueltig);
    // The identity reads the period as four digits of the year and two of the period.
    if (zeitraumNumerisch && zeitraumGueltig && zeitraum.size() != 2) {
        checks.addError(75, "", pruefErgebnis);
        addFormalenFehler(true);
    }
    const std::string& jahr = elementWert(JAHR);
    const bool jahrNumerisch = checks.istNumerisch(jahr, 29, "");
    addFormalenFehler(!jahrNumerisch);
    if (jahrNumerisch && jahr.size() != 4) {
        checks.addError(60, "", pruefErgebnis);
        addFormalenFehler(true);
    }
    const std::string& steuernummer = elementWert(STEUERNUMMER);
    addFormalenFehler(!checks.istGueltigeSteuernummer(steuernummer));
    const int bufa = nutzdatenheader ? vuko::vukoutil::string2Int(nutzdatenheader->getEmpfaenger().wert) : 0;
    addFormalenFehler(!checks.finanzamtsNummerEntsprichtSteuernummer(steuernummer, bufa));

    const int fallKind = steuerfall != nullptr ? steuerfall->getAnmeldetyp() : 0;
    const int art = fallKind == 57 ? 58 : fallKind;
    addFormalenFehler(!checks.pruefeBufaNummer(bufa, art));
    if (!checks.falscheUnterfallart(datenart, art)) {
        addFormalenFehler();
        anmstInfo([&] { return "Ung\374ltige Unterfallart: " + vuko::vukoutil::int2String(art); });  // Ungültige
    }
    return getFormaleFehler() > vorher ? VUKO_IO_READER_FORMALE_FEHLER : static_cast<vuko_fehlercode>(0);
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
