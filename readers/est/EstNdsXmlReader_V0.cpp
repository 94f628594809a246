#include "readers/est/EstNdsXmlReader_V0.h"

#include <string>

#include "readers/est/EstReaderCommon.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/FormaleChecksEst.h"
#include "vukoxml/VukoXMLParser.h"

namespace {

const std::string EL_NUTZDATEN = "Nutzdaten";
const std::string EL_NDSV = "NDSV";
const std::string EL_NDSD = "NDSD";
const std::string EL_DATEN = "Daten";
const std::string EL_FELDNUMMER = "Feldnummer";
const std::string EL_FELDINDEX = "Feldindex";
const std::string EL_WERT = "Wert";
const std::string EL_UNTERSACHBEREICH = "Untersachbereich";

const char* const TRACE_ERKLAERUNG = "readEstJahressteuererklaerung()";
const char* const TRACE_VORSATZ = "readEstJahressteuererklaerungVorsatz()";
const char* const TRACE_VORDRUCK =
    "readEstJahressteuererklaerungVordruck ( const std::string& p_jahr, const std::string& p_stnr)";

using vuko::xml::est::alsInt;
using vuko::xml::est::passtInInt;

}  // namespace

namespace vuko {
namespace xml {

EstNdsXmlReader_V0::EstNdsXmlReader_V0() : EstNdsXmlReader() {}

EstNdsXmlReader_V0::~EstNdsXmlReader_V0() {}

// A log name of its own lets traces of this layout be told from those of the base reader.
vuko::logger::Logger* EstNdsXmlReader_V0::getLogger() {
    return vuko::logger::Logger::getInstance("vuko.xml.readers.est.v0");
}

// Parser and result are shared with the lender, so steps made here move its position too. The flag
// is set by hand because the parse is already under way and is not started again here.
void EstNdsXmlReader_V0::leiheParser(const boost::shared_ptr<VukoXMLParser>& geliehen, PruefErgebnis* ergebnis) {
    parser = geliehen;
    moreToRead = true;
    pruefErgebnis = ergebnis;
}

void EstNdsXmlReader_V0::traceEnter(const char* text) {
    vuko::logger::Logger* log = getLogger();
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter(text);
    }
}

void EstNdsXmlReader_V0::traceLeave(const char* text) {
    vuko::logger::Logger* log = getLogger();
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave(text);
    }
}

// Called with the parser on the opened NDSV. It stops at the closing Nutzdaten, which leaves the
// closing root element to the lender's loop.
vuko::data::VUkOErklSteuerFall* EstNdsXmlReader_V0::readEstJahressteuererklaerung() {
    traceEnter(TRACE_ERKLAERUNG);
    parseToElement(EL_NDSV, EL_NUTZDATEN);
    vuko::data::VUkOErklSteuerFall* fall = readEstJahressteuererklaerungVorsatz();
    try {
        // Inside the try block, unlike the search for NDSV: the case exists by now and has to be
        // discarded if this step throws.
        parseToElement(EL_NDSD, EL_NUTZDATEN);
        bool more = true;
        while (more) {
            // Only a form opened by this very step is read.
            if (parser->hasNewElement() && getCurrentElementName() == EL_NDSD) {
                readEstJahressteuererklaerungVordruck(fall->steuerFallId, fall);
            }
            if (parser->elementWasClosed() && parser->getNameofClosedElement() == EL_NUTZDATEN) {
                more = false;
            } else {
                more = parseNext();
            }
        }
    } catch (...) {
        vuko::xml::est::verwirfAngekuendigtenFall(fall, pruefErgebnis);
        throw;
    }
    traceLeave(TRACE_ERKLAERUNG);
    return fall;
}

// Same task as in the base class, but the attribute names are capitalised here and the children
// end with NDSV. The shared method then collects the texts and creates the case.
vuko::data::VUkOErklSteuerFall* EstNdsXmlReader_V0::readEstJahressteuererklaerungVorsatz() {
    traceEnter(TRACE_VORSATZ);
    const VukoParserElementData ndsv = parser->getLastElementData();
    vuko::data::VUkOErklSteuerFall* fall = readEstJahressteuererklaerungVorsatzInnereElemente(
        ndsv.getAttribute("Unterfallart"), ndsv.getAttribute("OrdNrArt"), ndsv.getAttribute("Vorgang"), EL_NDSV);
    traceLeave(TRACE_VORSATZ);
    return fall;
}

void EstNdsXmlReader_V0::readEstJahressteuererklaerungVordruck(SteuerFallId /*id*/,
                                                               vuko::data::VUkOErklSteuerFall* fall) {
    traceEnter(TRACE_VORDRUCK);
    const VukoParserElementData ndsd = parser->getLastElementData();
    const std::string lfdNrText = ndsd.getAttribute("lfdNr");
    const int lfdNr = vuko::vukoutil::string2Int(lfdNrText);
    // A running number beyond the int range draws the limit finding; no field of the form is stored.
    const bool lfdNrPasst = passtInInt(vuko::vukoutil::string2Long(lfdNrText));
    if (!lfdNrPasst) {
        vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
        // The finding concerns the form as a whole, so the key carries no field number, only the
        // running number.
        checks.checkVordruckIndex(FeldSchluessel(0, "", 0, lfdNr), lfdNr);
        hasFormaleFehler(true);
    }
    bool done = false;
    do {
        // With a running number such as 3000000000, beyond a 32-bit int, the Daten elements are
        // passed over. The loop still runs to the closing NDSD, so the caller can go on with the
        // next form.
        if (lfdNrPasst && parser->hasNewElement() && getCurrentElementName() == EL_DATEN) {
            readEstJahressteuererklaerungDaten(lfdNr, fall);
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == EL_NDSD) {
            done = true;
        } else {
            done = !parseNext();
        }
    } while (!done);
    traceLeave(TRACE_VORDRUCK);
}

void EstNdsXmlReader_V0::readEstJahressteuererklaerungDaten(int lfdNr, vuko::data::VUkOErklSteuerFall* fall) {
    std::string feldnummer;
    std::string wert;
    // A Daten element without Feldindex reads as index 0, as an empty text converts.
    long feldindex = 0;
    long untersachbereich = 0;
    bool done = false;
    do {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            if (name == EL_FELDNUMMER) {
                feldnummer = leseGefundenesElement(EL_FELDNUMMER);
            } else if (name == EL_FELDINDEX) {
                feldindex = vuko::vukoutil::string2Long(leseGefundenesElement(EL_FELDINDEX));
            } else if (name == EL_WERT) {
                wert = leseGefundenesElement(EL_WERT);
            } else if (name == EL_UNTERSACHBEREICH) {
                untersachbereich = vuko::vukoutil::string2Long(leseGefundenesElement(EL_UNTERSACHBEREICH));
            }
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == EL_DATEN) {
            done = true;
        } else {
            done = !parseNext();
        }
    } while (!done);
    checkForSteuerzeichen(feldnummer, wert, false, VUKO_IO_READER_STEUERZEICHEN_EST);
    const int index = alsInt(feldindex);
    const int usb = alsInt(untersachbereich);
    const FeldSchluessel schluessel(usb, feldnummer, index, lfdNr);
    // A number beyond the int range draws its limit finding and the field is not stored.
    if (!passtInInt(feldindex) || !passtInInt(untersachbereich)) {
        vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
        if (!passtInInt(feldindex)) checks.checkFeldIndex(schluessel, index);
        if (!passtInInt(untersachbereich)) checks.checkUSB(schluessel, usb);
        hasFormaleFehler(true);
        return;
    }
    // A key stated twice is reported as in the current layout; the first value stays.
    if (!fall->setFeldWert(schluessel, wert, 0)) {
        vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
        checks.reportDoppelteFeldkennung(schluessel);
        hasFormaleFehler(true);
    }
}

}  // namespace xml
}  // namespace vuko
