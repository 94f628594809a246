#include "vukoxml/EstNdsXmlReader.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "checks/ZeichenKlassen.h"
#include "readers/KopfFortsetzung.h"
#include "readers/SpurText.h"
#include "readers/TextGrenze.h"
#include "readers/est/EstNdsXmlReader_V0.h"
#include "readers/est/EstReaderCommon.h"
#include "readers/uebernehmeHeaderDaten.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/FormaleChecksEst.h"
#include "vukoxml/IoUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/VukoXMLParser.h"

namespace {

// Element and attribute names of the NDS dialect.
const std::string EL_ROOT = VukoXML::DEFAULT_ROOT_ELEMENT_NAME();
const std::string EL_JAHRESSTEUERERKLAERUNG = "Jahressteuererklaerung";
const std::string EL_VORDRUCK = "Vordruck";
const std::string EL_TRANSFERHEADER = "TransferHeader";
const std::string EL_NUTZDATENHEADER = "NutzdatenHeader";
// Declaration element of the older layout; readEstFromText hands it to EstNdsXmlReader_V0 instead
// of reading it itself.
const std::string EL_NDSV = "NDSV";
const std::string EL_VORSATZ = "Vorsatz";
const std::string AT_UNTERFALLART = "unterfallart";
const std::string AT_ORDNRART = "ordNrArt";
const std::string AT_VORGANG = "vorgang";
const std::string EL_STNR = "StNr";
const std::string EL_ID = "ID";
const std::string EL_IDEHEFRAU = "IDEhefrau";
const std::string EL_ZEITRAUM = "Zeitraum";
const std::string EL_ERSTELLDATUM = "Erstelldatum";
const std::string EL_ERSTELLZEIT = "Erstellzeit";
const std::string EL_ABSNAME = "AbsName";
const std::string EL_ABSSTR = "AbsStr";
const std::string EL_ABSPLZ = "AbsPlz";
const std::string EL_ABSORT = "AbsOrt";
const std::string EL_COPYRIGHT = "Copyright";
const std::string EL_TELENUMMER = "TeleNummer";
const std::string EL_PROGRAMMVERSION = "Programmversion";
const std::string AT_NAME = "name";
const std::string AT_LFDNR = "lfdNr";
const std::string EL_FELD = "Feld";
const std::string EL_USB = "Usb";
const std::string AT_NR = "nr";
const std::string AT_INDEX = "index";
const std::string AT_WERT = "wert";
const std::string EL_KZ = "Kz";
const std::string AT_SB = "sb";
const std::string AT_USB = "usb";

// The only procedure readFromString answers for; with another value in the transfer header it
// returns VUKO_IO_READER_NICHT_ZUSTAENDIG.
const char* const VERFAHREN_ERKLAERUNG = "MorvexErklaerung";

vuko::logger::Logger* estLogger() { return vuko::logger::Logger::getInstance("vuko.xml.readers.est"); }

// The logger may be null, so this test has to come before a call on it.
bool debugAn(vuko::logger::Logger* log) { return log != nullptr && log->isDebugEnabled(); }

// The argument is built by the caller even when debugging is off, so this suits fixed texts;
// composed ones go through debugText with a lambda.
void debugZeile(vuko::logger::Logger* log, const std::string& text) {
    if (debugAn(log)) {
        log->debug(text);
    }
}

std::string unerwarteteStelle(const std::string& element) {
    return "EstNdsXmlReader: " + element + " wurde an einer unerwarteten Stelle gefunden.";
}

std::string nichtGefunden(const std::string& element) {
    return "EstNdsXmlReader: " + element + " wurde nicht gefunden.";
}

std::string unerwartetesEnde(const std::string& geschlossen, const std::string& erwartet) {
    return "Element \"" + geschlossen + "\" geschlossen, habe noch auf " + erwartet +
           " gewartet. Unerwartetes Ende des Files.";
}

// Creates the income-tax case of the identity; a missing case or one of another type is a
// failure, never used further.
vuko::data::VUkOErklSteuerFall* erzeugeFall(const SteuerFallId& id, const std::string& stnr, const std::string& id1,
                                            const std::string& id2, const std::string& zeitraum) {
    vuko::data::VUkOSteuerFallBase* basis =
        vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG, id);
    // The cast gives null both for a missing case and for one of another type, so one test covers
    // both, and deleting a null basis does nothing.
    vuko::data::VUkOErklSteuerFall* fall = dynamic_cast<vuko::data::VUkOErklSteuerFall*>(basis);
    if (fall == nullptr) {
        delete basis;
        throw VukoXMLException("createSteuerFall ist fehlgeschlagen! Optionen: (StNr:" + stnr + "),(ID1:" + id1 +
                               "),(ID2:" + id2 + "),(VZ:" + zeitraum + ")");
    }
    return fall;
}

}  // namespace

namespace vuko {
namespace xml {

// Without a call of setPruefergebnis the result stays null, which is why the Vorsatz tests it
// before announcing a case.
EstNdsXmlReader::EstNdsXmlReader() : VukoXMLReader(), pruefErgebnis(nullptr), formaleFehler(false) {}

// The result belongs to the caller, so it is only let go here and not deleted.
EstNdsXmlReader::~EstNdsXmlReader() { pruefErgebnis = nullptr; }

bool EstNdsXmlReader::hasFormaleFehler() const { return formaleFehler; }

// The flag only ever rises here: after true, a later false leaves it true. Field readings can
// therefore pass in their outcome one after the other, and only resetHasFormaleFehler takes the
// flag back.
void EstNdsXmlReader::hasFormaleFehler(bool formal) { formaleFehler = formaleFehler || formal; }

void EstNdsXmlReader::resetHasFormaleFehler() { formaleFehler = false; }

// Only the address is kept, so the result has to outlive the reading that uses it.
void EstNdsXmlReader::setPruefergebnis(PruefErgebnis* ergebnis) { pruefErgebnis = ergebnis; }

vuko_fehlercode EstNdsXmlReader::readFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                                VukoXMLTransferheader** transferheader, std::string& verfahren,
                                                std::string& datenart, PruefErgebnis& pruefergebnis) {
    return readFromString(xml, liste, transferheader, verfahren, datenart, pruefergebnis,
                          boost::shared_ptr<VukoXMLParser>(), false);
}

vuko_fehlercode EstNdsXmlReader::readFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                                VukoXMLTransferheader** transferheader, std::string& verfahren,
                                                std::string& datenart, PruefErgebnis& pruefergebnis,
                                                const boost::shared_ptr<VukoXMLParser>& geteilt,
                                                bool steuerzeichenGeprueft, KopfFortsetzung* fortsetzung) {
    liste.clear();
    if (transferheader == nullptr) {
        return VUKO_XML_HEADERPOINTER_NICHT_GESETZT;
    }
    *transferheader = nullptr;
    {
        std::string fund;
        // A text the caller screened already (the adapter's header reading) is not screened again.
        if (!steuerzeichenGeprueft && vuko::io::checks::findeSteuerzeichen(xml, false, fund)) {
            VukoXMLReader::setLastErrors("Im Xml sind Steuerzeichen enthalten: " + fund);
            return VUKO_XML_STEUERZEICHEN;
        }
    }

    EstNdsXmlReader reader;
    reader.teileParser(geteilt);
    vuko::logger::Logger* log = estLogger();
    if (debugAn(log)) {
        log->traceEnter("NDSXML::readFromString");
    }
    int code = 0;
    vuko::data::VUkOErklSteuerFall* fall = nullptr;
    try {
        VukoXMLReader::setLastErrors("");
        debugZeile(log, "NDSXML::reader.readEstFromString");
        reader.setPruefergebnis(&pruefergebnis);
        // The local reader ends before the caller's text: its parser reads that text in place.
        fall = reader.readEstFromText(xml, transferheader, verfahren, datenart, true, fortsetzung);
        debugZeile(log, "NDSXML::reader.readEstFromString fertig");
        debugZeile(log, "NDSXML::reader.checkXmlSteuerFall");
        const int abweichungen = reader.checkXmlSteuerFall(*fall, **transferheader);
        if (abweichungen != 0 || reader.getErrorCount() > 0) {
            if (log != nullptr && log->isErrorEnabled()) {
                log->error(vuko::vukoutil::int2String(abweichungen));
                log->error("Fehler im \374bergebenen XML:");  // übergebenen
                log->error(reader.getErrors());
            }
            VukoXMLReader::setLastErrors(reader.getErrors());
            code = VUKO_XML_FEHLERHAFTER_INHALT;
        }
        liste.verfahren = (*transferheader)->getVerfahren();
        liste.add(fall);
        fall = nullptr;
    } catch (const ::VukoException& e) {
        code = e.getCode() != 0 ? e.getCode() : VUKO_XML_FEHLERHAFTER_INHALT;
        if (log != nullptr && log->isErrorEnabled()) {
            log->error(e.toString());
        }
        // The caller learns why: the parser's messages with lines and columns, the reader's own
        // errors and the exception's text.
        reader.meldeParserFehler(e.toString());
        if (*transferheader != nullptr) {
            if (log != nullptr && log->isInfoEnabled()) {
                std::ostringstream adresse;
                adresse << reinterpret_cast<unsigned long>(*transferheader);
                log->info("Transferheader nach Ausnahme freigeben: " + adresse.str());
            }
            delete *transferheader;
            *transferheader = nullptr;
        }
        vuko::xml::est::verwirfAngekuendigtenFall(fall, &pruefergebnis);
        fall = nullptr;
    }

    int ergebnis = 0;
    if (verfahren != VERFAHREN_ERKLAERUNG) {
        ergebnis = VUKO_IO_READER_NICHT_ZUSTAENDIG;
    } else if (code != 0) {
        ergebnis = code;
    } else if (reader.hasFormaleFehler()) {
        ergebnis = VUKO_IO_READER_FORMALE_FEHLER;
    }
    if (debugAn(log)) {
        log->traceLeave("NDSXML::readFromString");
    }
    return static_cast<vuko_fehlercode>(ergebnis);
}

// Reads without the in-place mode, which readFromString may choose because its local reader ends
// before the text does. A caller of this method may keep its reader for longer.
vuko::data::VUkOErklSteuerFall* EstNdsXmlReader::readEstFromString(const std::string& xml,
                                                                   VukoXMLTransferheader** transferheader,
                                                                   std::string& verfahren, std::string& datenart) {
    return readEstFromText(xml, transferheader, verfahren, datenart, false);
}

vuko::data::VUkOErklSteuerFall* EstNdsXmlReader::readEstFromText(const std::string& xml,
                                                                 VukoXMLTransferheader** transferheader,
                                                                 std::string& verfahren, std::string& datenart,
                                                                 bool inPlace, KopfFortsetzung* fortsetzung) {
    vuko::logger::Logger* log = estLogger();
    const char* const trace = "readEstFromString(const std::string& xml)";
    if (debugAn(log)) {
        log->traceEnter(trace);
    }
    verfahren.clear();
    datenart.clear();
    *transferheader = nullptr;

    int position = 1;
    // A payload header read since the last declaration: a further declaration is then a further block.
    bool headerSeitErklaerung = false;
    std::unique_ptr<VukoXMLTransferheader> th;
    std::unique_ptr<VukoXMLNutzdatenHeader> nh;
    bool more = false;
    // A header reading's walk that went the usual way stands where this walk would stand after
    // the first payload header: it goes on from there with the headers it read.
    if (inPlace && fortsetzung != nullptr && fortsetzung->fortsetzbar()) {
        th.reset(VukoXMLTransferheader::copyTransferHeader(fortsetzung->transferheader));
        nh.swap(fortsetzung->nutzdatenheader);
        setzeKopfFort(*fortsetzung, "EST Nds-XML-File");
        verfahren = th->getVerfahren();
        datenart = th->getDatenart();
        position = 3;
        headerSeitErklaerung = true;
        more = parseNext();
    } else {
        neuerParser();
        if (inPlace) {
            parser->setDocumentInPlace(xml, "EST Nds-XML-File");
        } else {
            parser->setDocument(xml, "EST Nds-XML-File");
        }
        more = startParse();
    }

    vuko::data::VUkOErklSteuerFall* fall = nullptr;
    try {
        while (more) {
            // Only an element opened by this very step is acted on.
            if (parser->hasNewElement()) {
                const std::string name = getCurrentElementName();
                if (name == EL_TRANSFERHEADER) {
                    if (position != 1) {
                        throw VukoXMLException(unerwarteteStelle(EL_TRANSFERHEADER));
                    }
                    th.reset(readTransferheader());
                    if (debugAn(log)) {
                        log->debug("Transferheader Vorgang: " + th->getXmlVorgang());
                        log->debug("Transferheader Verfahren: " + th->getVerfahren());
                        log->debug("Transferheader Datenart: " + th->getDatenart());
                    }
                    verfahren = th->getVerfahren();
                    datenart = th->getDatenart();
                    position = 2;
                } else if (name == EL_NUTZDATENHEADER) {
                    if (position == 1) {
                        throw VukoXMLException(unerwarteteStelle(EL_NUTZDATENHEADER));
                    }
                    nh.reset(readNutzdatenheader());
                    headerSeitErklaerung = true;
                    ++position;
                } else if (name == EL_JAHRESSTEUERERKLAERUNG || name == EL_NDSV) {
                    if (position <= 2) {
                        throw VukoXMLException(unerwarteteStelle(EL_NDSV));
                    }
                    ++position;
                    // One declaration per document: a further one would replace the case read.
                    if (fall != nullptr) {
                        if (headerSeitErklaerung) {
                            throw ::VukoException("Mehr als ein Nutzdatenblock gefunden!",
                                                  VUKO_IO_READER_MEHRERE_NUTZDATENBLOECKE);
                        }
                        throw ::VukoException("Mehr als ein Steuerfall gefunden!", VUKO_IO_READER_MEHRERE_STEUERFAELLE);
                    }
                    headerSeitErklaerung = false;
                    if (name == EL_JAHRESSTEUERERKLAERUNG) {
                        fall = readEstJahressteuererklaerung();
                    } else {
                        EstNdsXmlReader_V0 alt;
                        alt.leiheParser(parser, pruefErgebnis);
                        fall = alt.readEstJahressteuererklaerung();
                        moreToRead = alt.hatMehrZuLesen();
                        // The findings of the older layout count for this reading.
                        hasFormaleFehler(alt.hasFormaleFehler());
                    }
                }
            }
            if (parser->elementWasClosed() && parser->getNameofClosedElement() == EL_ROOT) {
                more = false;
                vuko::xml::debugText(log, [&] { return EL_ROOT + " geschlossen."; });
            } else if (more) {
                more = parseNext();
            }
        }
        if (position == 1) {
            throw VukoXMLException(nichtGefunden(EL_TRANSFERHEADER));
        }
        if (position == 2 || !nh) {
            throw VukoXMLException(nichtGefunden(EL_NUTZDATENHEADER));
        }
        if (fall == nullptr) {
            throw VukoXMLException("EstNdsXmlReader: Konnte keinen Steuerfall auslesen.");
        }
        if (log != nullptr && log->isInfoEnabled()) {
            log->info("Nutzdatenheader auswerten");
        }
        uebernehmeEmpfaenger(*nh, *fall);
        // What the payload header stated twice is a finding of the case.
        hasFormaleFehler(vuko::xml::est::meldeWiederholteElemente(getKopfWiederholungen(), pruefErgebnis));
        if (log != nullptr && log->isInfoEnabled()) {
            log->info(EL_TRANSFERHEADER + " auswerten");
        }
        uebernehmeTransferheaderDaten(*th, *fall);
        verfahren = th->getVerfahren();
        datenart = th->getDatenart();
    } catch (...) {
        vuko::xml::est::verwirfAngekuendigtenFall(fall, pruefErgebnis);
        throw;
    }
    *transferheader = th.release();
    if (debugAn(log)) {
        log->traceLeave(trace);
    }
    return fall;
}

// For callers that want just the case: header, procedure and data type are dropped. If reading
// throws, header is still null, so there is nothing to free.
vuko::data::VUkOErklSteuerFall* EstNdsXmlReader::readEstFromString(const std::string& xml) {
    VukoXMLTransferheader* header = nullptr;
    std::string verfahren;
    std::string datenart;
    vuko::data::VUkOErklSteuerFall* fall = readEstFromString(xml, &header, verfahren, datenart);
    delete header;
    return fall;
}

// Expects the parser on the opened declaration. The Vorsatz has to come first because it supplies
// the identity from which the case is made; only then is there something the forms can store their
// fields in.
vuko::data::VUkOErklSteuerFall* EstNdsXmlReader::readEstJahressteuererklaerung() {
    vuko::logger::Logger* log = estLogger();
    const char* const trace = "readEstJahressteuererklaerung(const XmlEstNdsVorsatz & input)";
    if (debugAn(log)) {
        log->traceEnter(trace);
    }
    parseToElement(EL_VORSATZ, EL_JAHRESSTEUERERKLAERUNG);
    // Stands before the try block because there is no case to discard until it returns; a failure
    // after the case was made is dealt with inside the Vorsatz reading.
    vuko::data::VUkOErklSteuerFall* fall = readEstJahressteuererklaerungVorsatz();
    try {
        bool more = true;
        while (more) {
            if (parser->hasNewElement() && getCurrentElementName() == EL_VORDRUCK) {
                readEstJahressteuererklaerungVordruck(fall->steuerFallId, fall);
            } else if (parser->hasNewElement() &&
                       (getCurrentElementName() == EL_FELD || getCurrentElementName() == EL_USB)) {
                // Fields outside a form are the MDS layout: not this reader's document.
                throw ::VukoException("Es wurde ein Element '" + getCurrentElementName() + "' ausserhalb eines '" +
                                          EL_VORDRUCK + "' gefunden, Xml ist kein NDS, sondern ein MDS!",
                                      VUKO_IO_READER_NICHT_ZUSTAENDIG);
            }
            // Asked after the form was read, as that reading moves the parser on to the closing of
            // the Vordruck.
            if (parser->elementWasClosed() && parser->getNameofClosedElement() == EL_JAHRESSTEUERERKLAERUNG) {
                more = false;
            } else {
                more = parseNext();
            }
        }
    } catch (...) {
        vuko::xml::est::verwirfAngekuendigtenFall(fall, pruefErgebnis);
        throw;
    }
    if (debugAn(log)) {
        log->traceLeave(trace);
    }
    return fall;
}

// Takes the attributes of the opened Vorsatz and leaves its children to the method shared with the
// older layout, which differs in attribute names and in the enclosing element.
vuko::data::VUkOErklSteuerFall* EstNdsXmlReader::readEstJahressteuererklaerungVorsatz() {
    vuko::logger::Logger* log = estLogger();
    const char* const trace = "readEstJahressteuererklaerungVorsatz()";
    if (debugAn(log)) {
        log->traceEnter(trace);
    }
    // Copied before the parser moves on to the children, whose data then become the last element
    // data.
    const VukoParserElementData vorsatz = parser->getLastElementData();
    const std::string unterfallart = vorsatz.getAttribute(AT_UNTERFALLART);
    const std::string ordNrArt = vorsatz.getAttribute(AT_ORDNRART);
    const std::string vorgang = vorsatz.getAttribute(AT_VORGANG);
    if (debugAn(log)) {
        log->traceLeave(trace);
    }
    return readEstJahressteuererklaerungVorsatzInnereElemente(unterfallart, ordNrArt, vorgang, EL_VORSATZ);
}

vuko::data::VUkOErklSteuerFall* EstNdsXmlReader::readEstJahressteuererklaerungVorsatzInnereElemente(
    std::string unterfallart, std::string ordNrArt, std::string vorgang, std::string elementName) {
    vuko::logger::Logger* log = estLogger();
    const char* const trace = "readEstJahressteuererklaerungVorsatzInnereElemente()";
    if (debugAn(log)) {
        log->traceEnter(trace);
    }
    const FallArt& fallArt = FallArt::createFallArt(unterfallart);
    const Unterfallart ufa(fallArt.getUnterfallartAsString().c_str());
    // The Vorsatz holds short keys, dates and names only.
    const TextGrenze grenze(*parser, MAX_VALUE_TEXT_BYTES);

    std::string stnr, zeitraum, id, idEhefrau, erstelldatum, erstellzeit, absName, absStr, absOrt, absPlz, copyright,
        teleNummer, programmversion;
    struct Ziel {
        const std::string& name;
        std::string& wert;
    };
    const Ziel ziele[] = {{EL_STNR, stnr},
                          {EL_ZEITRAUM, zeitraum},
                          {EL_ID, id},
                          {EL_IDEHEFRAU, idEhefrau},
                          {EL_ERSTELLDATUM, erstelldatum},
                          {EL_ERSTELLZEIT, erstellzeit},
                          {EL_ABSNAME, absName},
                          {EL_ABSSTR, absStr},
                          {EL_ABSORT, absOrt},
                          {EL_ABSPLZ, absPlz},
                          {EL_COPYRIGHT, copyright},
                          {EL_TELENUMMER, teleNummer},
                          {EL_PROGRAMMVERSION, programmversion}};

    // Elements stated again: their first value stays, each repetition becomes a finding.
    std::set<std::string> gelesen;
    std::vector<std::string> wiederholt;
    bool weiter = true;
    while (weiter) {
        const std::string name = getCurrentElementName();
        vuko::xml::debugText(log, [&] { return "Im Vorsatz, Element \"" + name + "\" gefunden."; });
        if (parser->hasNewElement()) {
            for (const Ziel& ziel : ziele) {
                if (name == ziel.name) {
                    const std::string wert = leseGefundenesElement(name);
                    checkForSteuerzeichen(name, wert, false, VUKO_IO_READER_STEUERZEICHEN_EST);
                    if (gelesen.insert(name).second) {
                        ziel.wert = wert;
                    } else {
                        wiederholt.push_back(name);
                    }
                    break;
                }
            }
        }
        if (parser->elementWasClosed()) {
            const std::string geschlossen = parser->getNameofClosedElement();
            vuko::xml::debugText(log, [&] { return "Element \"" + geschlossen + "\" geschlossen."; });
            if (geschlossen == elementName) {
                weiter = false;
            }
        }
        if (weiter && !parseNext()) {
            const std::string text = unerwartetesEnde(parser->getNameofClosedElement(), elementName);
            if (log != nullptr && log->isErrorEnabled()) {
                log->error(text);
            }
            throw VukoXmlFatalParseException(text);
        }
    }

    const SteuerFallId fallId = vuko::xml::est::baueVorsatzSteuerFallId(stnr, id, idEhefrau, ufa, zeitraum);
    vuko::data::VUkOErklSteuerFall* fall = erzeugeFall(fallId, stnr, id, idEhefrau, zeitraum);
    if (pruefErgebnis != nullptr) {
        pruefErgebnis->setSteuerfall(fall);
    }
    try {
        hasFormaleFehler(vuko::xml::est::meldeWiederholteElemente(wiederholt, pruefErgebnis));
        fall->setOrdNrArt(ordNrArt);
        vuko::util::date::VukoDate zeitpunkt;
        if (!vuko::xml::est::leseErstellungszeitpunkt(erstelldatum, erstellzeit, zeitpunkt)) {
            reportError("Erstelldatum(" + erstelldatum + ")/Erstellzeit(" + erstellzeit +
                        ") im falschen Format oder nicht gesetzt.");
        }
        fall->setErstellungsZeitpunkt(zeitpunkt);
        fall->setDatenLieferant(DatenLieferant(absName, absStr, absPlz, absOrt));
        fall->setVorgang(vorgang);
        fall->setCopyright(copyright);
        fall->setTeleNummer(teleNummer);
        fall->setProgrammVersion(programmversion);
    } catch (...) {
        vuko::xml::est::verwirfAngekuendigtenFall(fall, pruefErgebnis);
        throw;
    }
    if (debugAn(log)) {
        log->traceLeave(trace);
    }
    return fall;
}

void EstNdsXmlReader::readEstJahressteuererklaerungVordruck(SteuerFallId /*id*/, vuko::data::VUkOErklSteuerFall* fall) {
    vuko::logger::Logger* log = estLogger();
    const char* const trace =
        "readEstJahressteuererklaerungVordruck ( const std::string& p_jahr, const std::string& p_stnr)";
    if (debugAn(log)) {
        log->traceEnter(trace);
    }
    const VukoParserElementData& vordruck = parser->getLastElementData();
    const int lfdNr = vuko::vukoutil::string2Int(vordruck.getAttribute(AT_LFDNR));
    // One checks object for the form's fields: it keeps nothing between checks.
    vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
    bool more = true;
    while (more) {
        if (parser->hasNewElement() && getCurrentElementName() == EL_FELD) {
            readFeld(lfdNr, fall, checks, log);
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == EL_VORDRUCK) {
            more = false;
        } else {
            more = parseNext();
            if (!more) {
                const std::string text = unerwartetesEnde(parser->getNameofClosedElement(), EL_VORDRUCK);
                if (log != nullptr && log->isErrorEnabled()) {
                    log->error(text);
                }
                throw VukoXmlFatalParseException(text);
            }
        }
        if (debugAn(log)) {
            log->traceLeave(trace);
        }
    }
}

// Reads a single field with a checks object of its own; the form loop calls readFeld directly so
// as to share one object among its fields.
void EstNdsXmlReader::readEstJahressteuererklaerungFeld(int lfdNr, const std::string& /*vordruckName*/,
                                                        SteuerFallId /*id*/, vuko::data::VUkOErklSteuerFall* fall) {
    vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
    readFeld(lfdNr, fall, checks, estLogger());
}

// Works in three stages: take number and value from the opened Feld, read its children up to the
// closing element, then check the complete key and store the value. A field refused by a check is
// not stored, but reading goes on with the next one.
void EstNdsXmlReader::readFeld(int lfdNr, vuko::data::VUkOErklSteuerFall* fall,
                               vuko::io::checks::est::FormaleChecksEst& checks, vuko::logger::Logger* log) {
    const VukoParserElementData& feld = parser->getLastElementData();
    // The key takes the field number from the record at once; its Untersachbereich is set
    // once the children are read. The index is kept inside the int range: a number too large
    // draws the limit finding, never a wrapped index.
    FeldSchluessel schluessel(0, feld.getAttribute(AT_NR), vuko::vukoutil::string2Int(feld.getAttribute(AT_INDEX)),
                              lfdNr);
    const std::string& nr = schluessel.name;
    // The names cross over: the attribute index ends up in the member mzi, while the member index
    // receives the Untersachbereich further down.
    const int index = schluessel.mzi;
    // The value is read where the parser keeps it; it is copied only before a step that may
    // replace the record (a field with children), not for an empty field.
    const std::string* wert = &feld.getAttribute(AT_WERT);
    std::string wertKopie;
    checkForSteuerzeichen(nr, *wert, false, VUKO_IO_READER_STEUERZEICHEN_EST);
    // A field without a Kz child keeps Untersachbereich 0; of several Kz children the last one
    // counts.
    int usb = 0;
    bool kzGesehen = false;

    bool done = false;
    while (!done) {
        if (parser->hasNewElement() && getCurrentElementName() == EL_KZ) {
            const VukoParserElementData& kz = parser->getLastElementData();
            usb = vuko::vukoutil::string2Int(kz.getAttribute(AT_USB));
            kzGesehen = true;
        }
        // An empty field is opened and closed in one step, so the loop ends on its first pass and
        // the value is never copied. The closing Vordruck also stops it, so a field cannot run on
        // into the next form.
        if (parser->elementWasClosed() &&
            (parser->getNameofClosedElement() == EL_FELD || parser->getNameofClosedElement() == EL_VORDRUCK)) {
            done = true;
        } else {
            // The pointer tells whether the copy was made. The first step copies the value and
            // turns the pointer to the copy; later steps skip this, as the record then belongs to
            // another element.
            if (wert != &wertKopie) {
                wertKopie = *wert;
                wert = &wertKopie;
            }
            done = !parseNext();
        }
    }

    // The key is complete only now. In form 3, a Feld with nr 100 and index 2 and a Kz child with
    // usb 1 gives Untersachbereich 1, number 100, index 2 and running number 3.
    schluessel.index = usb;
    // The three checks run one by one and are not chained with &&, so a field with both a bad
    // index and a bad Untersachbereich is reported for both.
    const bool indexOk = checks.checkFeldIndex(schluessel, index);
    const bool vordruckOk = checks.checkVordruckIndex(schluessel, lfdNr);
    const bool usbOk = checks.checkUSB(schluessel, usb);
    const bool abgelehnt = !(indexOk && vordruckOk && usbOk);
    hasFormaleFehler(abgelehnt);
    if (abgelehnt) {
        return;
    }
    const bool gespeichert = fall->setFeldWert(schluessel, *wert, 0);
    // A false return means that the key was taken already. The repetition is reported and marks
    // the reading as formally faulty, but it does not stop it.
    if (!gespeichert) {
        checks.reportDoppelteFeldkennung(schluessel);
        hasFormaleFehler(true);
    }
    // The identity's kind and period, read directly: no further call on the case per field.
    if (ignoriereKennzahl(fall->steuerFallId.unterfallart.getText(), fall->steuerFallId.veranlagungszeitraum.jahr)) {
        // A value just stored is unmarked already: the case is asked again only for a key
        // that was taken before.
        if (!gespeichert) {
            fall->setKennzahlIgnoriert(schluessel, false);
        }
    } else if (!kzGesehen) {
        // Reached only if ignoriereKennzahl is false for this kind and period and the field had no
        // Kz child. The value stays stored and is just marked; a field with a Kz child is left
        // unmarked.
        fall->setKennzahlIgnoriert(schluessel, true);
        if (debugAn(log)) {
            log->debug("Kennzahl ignoriert zu Feldkennung: " + nr + " VNr: " + vuko::vukoutil::int2String(lfdNr) +
                       " MZI: " + vuko::vukoutil::int2String(index));
        }
    }
}

}  // namespace xml
}  // namespace vuko
