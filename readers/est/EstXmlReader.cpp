#include "platform/EncodingPattern.h"
#include "vukoxml/EstXmlReader.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "checks/ZeichenKlassen.h"
#include "platform/DebugLog.h"
#include "readers/KopfFortsetzung.h"
#include "readers/SpurText.h"
#include "readers/TextGrenze.h"
#include "readers/est/EstReaderCommon.h"
#include "readers/uebernehmeHeaderDaten.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/FormaleChecksEst.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoParserElementData.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/XmlUtils.h"

namespace vuko {
namespace xml {

namespace {

// Element and attribute names of the MDS dialect.
const std::string MORVEX = "Morvex";
const std::string TRANSFERHEADER = "TransferHeader";
const std::string DATENTEIL = "DatenTeil";
const std::string NUTZDATENBLOCK = "Nutzdatenblock";
const std::string NUTZDATENHEADER = "NutzdatenHeader";
const std::string JAHRESSTEUERERKLAERUNG = "Jahressteuererklaerung";
const std::string VERSION = "version";
const std::string FELD = "Feld";
const std::string USB = "Usb";
const std::string NR = "nr";
const std::string ALIAS = "alias";
const std::string LFDNR = "lfdNr";
const std::string INDEX = "index";
const std::string WERT = "wert";
const std::string VORDRUCK = "Vordruck";
const std::string UNTERFALLART = "unterfallart";
const std::string ORDNRART = "ordNrArt";
const std::string VORGANG = "vorgang";
const std::string VORSATZ = "Vorsatz";
const std::string STNR = "StNr";
const std::string ID = "ID";
const std::string IDEHEFRAU = "IDEhefrau";
const std::string ZEITRAUM = "Zeitraum";
const std::string ERSTELLDATUM = "Erstelldatum";
const std::string ERSTELLZEIT = "Erstellzeit";
const std::string ABSNAME = "AbsName";
const std::string ABSSTR = "AbsStr";
const std::string ABSPLZ = "AbsPlz";
const std::string ABSORT = "AbsOrt";
const std::string COPYRIGHT = "Copyright";
const std::string RUECKUEBERMITTLUNG = "Rueckuebermittlung";
const std::string BESCHEID = "bescheid";
const std::string ARTRUECKUEBERMITTLUNG = "ArtRueckuebermittlung";
const std::string SCHLUESSELRUECKUEBERMITTLUNG = "SchluesselRueckuebermittlung";
const std::string ADRESSERUECKUEBERMITTLUNG = "AdresseRueckuebermittlung";
const std::string TELENUMMER = "TeleNummer";
const std::string PROGRAMMVERSION = "Programmversion";

const std::string LOGGER_KATEGORIE = "vuko.xml.VukoXMLReader";
const std::string VERFAHREN_ERKLAERUNG = "MorvexErklaerung";
const std::string SPUR_ENTRY = "readEstFromString(const std::string& xml)";
const std::string SPUR_ERKLAERUNG = "readMDSJahressteuererklaerung(const XmlEstNdsVorsatz & input)";
const std::string SPUR_VORSATZ = "readMDSJahressteuererklaerungVorsatz(const XmlEstNdsVorsatz & input)";
const std::string SPUR_FELDER = "readMDSJahressteuererklaerungFelder()";
// Reported from two walks: the one between the Vorsatz and the first field, and the one through
// the fields.
const std::string MELDUNG_VORSATZ_MEHRFACH =
    "Element Vorsatz der Nutzdaten darf nicht mehrfach im MDS-XML enthalten sein.";

vuko::logger::Logger* holeLogger() { return vuko::logger::Logger::getInstance(LOGGER_KATEGORIE); }

// A null logger counts as switched off, so callers may use the logger without a further check once
// this returns true.
bool debugAn(vuko::logger::Logger* mdsLogger) { return mdsLogger != nullptr && mdsLogger->isDebugEnabled(); }

void fehlerProtokoll(vuko::logger::Logger* mdsLogger, const std::string& text) {
    if (mdsLogger != nullptr && mdsLogger->isErrorEnabled()) {
        mdsLogger->error(text);
    }
}

// The Untersachbereich number of a Usb: one digit 1-9, or two or more digits, or a minus
// sign followed by digits.
bool istGueltigerUsb(const std::string& nr) {
    // A lone "0" is refused: 0 is the number the field walk uses for fields outside a Usb.
    if (nr.size() == 1) {
        return nr[0] >= '1' && nr[0] <= '9';
    }
    if (nr.size() >= 2) {
        if (vuko::vukoutil::isOnlyDigits(nr)) return true;
        // "-5" is accepted here and becomes -5; a lone "-" has length 1 and already failed above.
        // Whether the number is permitted is left to checkUSB, which runs for each field.
        if (nr[0] == '-' && vuko::vukoutil::isOnlyDigits(nr.substr(1))) return true;
    }
    return false;
}

// Holds a case announced to the collector until it is handed on; a case dropped on the way is
// withdrawn from the collector before it is deleted.
class FallHalter {
public:
    explicit FallHalter(PruefErgebnis* ergebnis) : fall(nullptr), pruefErgebnis(ergebnis) {}
    // Covers the paths left by an exception, where no explicit call is reached.
    ~FallHalter() { verwirf(); }
    // Not copyable, because two holders of one case would delete it twice.
    FallHalter(const FallHalter&) = delete;
    FallHalter& operator=(const FallHalter&) = delete;

    vuko::data::VUkOErklSteuerFall* get() const { return fall; }
    // Takes ownership. The holder should be empty here: the new case is already announced, and
    // dropping an older one clears the collector. Passing the case already held would delete it
    // and keep a dangling pointer.
    void setze(vuko::data::VUkOErklSteuerFall* neu) {
        verwirf();
        fall = neu;
    }
    // Ownership passes to the caller. The holder is empty afterwards, so its destructor leaves
    // both the case and the collector's entry alone.
    vuko::data::VUkOErklSteuerFall* gibAb() {
        vuko::data::VUkOErklSteuerFall* ab = fall;
        fall = nullptr;
        return ab;
    }
    // Setting the pointer to null makes a second call do nothing, which matters because the entry
    // method calls this explicitly and the destructor calls it again.
    void verwirf() {
        if (fall != nullptr) {
            vuko::xml::est::verwirfAngekuendigtenFall(fall, pruefErgebnis);
            fall = nullptr;
        }
    }

private:
    vuko::data::VUkOErklSteuerFall* fall;
    // Not owned and may be null; dropping a case then only deletes it.
    PruefErgebnis* pruefErgebnis;
};

}  // namespace

EstXmlReader::EstXmlReader() : EstNdsXmlReader() {}

EstXmlReader::~EstXmlReader() {}

vuko_fehlercode EstXmlReader::readFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                             VukoXMLTransferheader** transferheader, std::string& verfahren,
                                             std::string& datenart, PruefErgebnis& pruefergebnis) {
    return readFromString(xml, liste, transferheader, verfahren, datenart, pruefergebnis,
                          boost::shared_ptr<VukoXMLParser>(), false);
}

vuko_fehlercode EstXmlReader::readFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                             VukoXMLTransferheader** transferheader, std::string& verfahren,
                                             std::string& datenart, PruefErgebnis& pruefergebnis,
                                             const boost::shared_ptr<VukoXMLParser>& geteilt,
                                             bool steuerzeichenGeprueft, KopfFortsetzung* fortsetzung) {
    vuko::logger::Logger* mdsLogger = holeLogger();
    // No place to hand the header to: refused before anything is read.
    if (transferheader == nullptr) {
        return VUKO_XML_HEADERPOINTER_NICHT_GESETZT;
    }
    *transferheader = nullptr;
    vuko::vukoxml::traceEnter(mdsLogger, SPUR_ENTRY);

    {
        std::string gefunden;
        // A text the caller screened already (the adapter's header reading) is not screened again.
        if (!steuerzeichenGeprueft && vuko::io::checks::findeSteuerzeichen(xml, false, gefunden)) {
            VukoXMLReader::setLastErrors("Im Xml sind Steuerzeichen enthalten: " + gefunden);
            return VUKO_XML_STEUERZEICHEN;
        }
    }
    std::string meldung;
    if (!vuko::vukoxml::checkLatin9Declared(xml, meldung)) {
        VukoXMLReader::setLastErrors(meldung);
        return VUKO_IO_READER_FALSCHES_ENCODING;
    }

    vuko_fehlercode code = VUKO_OK;
    bool anderesVerfahren = false;
    EstXmlReader reader;
    reader.teileParser(geteilt);
    reader.setPruefergebnis(&pruefergebnis);
    VukoXMLReader::setLastErrors(meldung);
    std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenheader;
    FallHalter fall(&pruefergebnis);

    try {
        bool weiter = true;
        // A header reading's walk that went the usual way stands where this walk would stand
        // after the first payload header: it goes on from there with the headers it read.
        if (fortsetzung != nullptr && fortsetzung->fortsetzbar()) {
            *transferheader = VukoXMLTransferheader::copyTransferHeader(fortsetzung->transferheader);
            nutzdatenheader.swap(fortsetzung->nutzdatenheader);
            reader.setzeKopfFort(*fortsetzung, "EST XML-File");
            verfahren = (*transferheader)->getVerfahren();
            datenart = (*transferheader)->getDatenart();
            if (verfahren != VERFAHREN_ERKLAERUNG) {
                anderesVerfahren = true;
                weiter = false;
            } else {
                reader.parseNext();
            }
        } else {
            reader.neuerParser();
            // The local reader ends before the caller's text: its parser reads that text in place.
            reader.parser->setDocumentInPlace(xml, "EST XML-File");
            reader.startParse();
        }

        while (weiter && reader.moreToRead) {
            if (reader.parser->hasNewElement()) {
                const std::string name = reader.getCurrentElementName();
                if (name == TRANSFERHEADER) {
                    std::unique_ptr<VukoXMLTransferheader> neu(reader.readTransferheader());
                    verfahren = neu->getVerfahren();
                    datenart = neu->getDatenart();
                    delete *transferheader;
                    *transferheader = neu.release();
                    if (verfahren != VERFAHREN_ERKLAERUNG) {
                        anderesVerfahren = true;
                        weiter = false;
                    }
                } else if (name == NUTZDATENHEADER) {
                    nutzdatenheader.reset(reader.readNutzdatenheader());
                } else if (name == JAHRESSTEUERERKLAERUNG) {
                    fall.setze(reader.readMDSJahressteuererklaerung());
                    weiter = false;
                }
            } else if (reader.parser->elementWasClosed() && reader.parser->getNameofClosedElement() == MORVEX) {
                weiter = false;
            }
            if (weiter) {
                reader.parseNext();
            }
        }

        if (!anderesVerfahren) {
            // A declaration with fields is read to the end of the document, so the walk may have
            // nothing more to read here: a case read is evaluated either way, and a document cut
            // short is caught by the parser's error count below.
            if (fall.get() != nullptr) {
                if (*transferheader == nullptr) {
                    fall.verwirf();
                    code = VUKO_IO_READER_NICHT_ZUSTAENDIG;
                } else {
                    if (nutzdatenheader) {
                        if (mdsLogger != nullptr && mdsLogger->isInfoEnabled()) {
                            mdsLogger->info("Nutzdatenheader auswerten");
                        }
                        uebernehmeEmpfaenger(*nutzdatenheader, *fall.get());
                        // What the payload header stated twice is a finding of the case.
                        reader.hasFormaleFehler(
                            vuko::xml::est::meldeWiederholteElemente(reader.getKopfWiederholungen(), &pruefergebnis));
                    } else {
                        // Without a payload header there is no recipient to take over.
                        reader.reportError("Kein " + NUTZDATENHEADER + " vor der " + JAHRESSTEUERERKLAERUNG +
                                           " gefunden.");
                    }
                    if (mdsLogger != nullptr && mdsLogger->isInfoEnabled()) {
                        mdsLogger->info(TRANSFERHEADER + " auswerten");
                    }
                    uebernehmeTransferheaderDaten(**transferheader, *fall.get());
                    const int abweichungen = reader.checkXmlSteuerFall(*fall.get(), **transferheader);
                    if (abweichungen != 0 || reader.getErrorCount() != 0) {
                        const std::string fehler = reader.getErrors();
                        fehlerProtokoll(mdsLogger, vuko::vukoutil::long2String(reader.getErrorCount()) +
                                                       " Fehler im \374bergebenen XML." + fehler);  // übergebenen
                        VukoXMLReader::setLastErrors(fehler);
                        code = VUKO_XML_FEHLERHAFTER_INHALT;
                    } else {
                        liste.verfahren = verfahren;
                        liste.add(fall.gibAb());
                        code = VUKO_OK;
                    }
                }
            } else {
                if (reader.getErrorCount() > 0) {
                    fehlerProtokoll(mdsLogger, reader.parser->getErrorLog());
                }
                reader.meldeParserFehler("Es wurde keine " + JAHRESSTEUERERKLAERUNG + " gelesen.");
                code = VUKO_XML_FEHLERHAFTER_INHALT;
            }
        }
    } catch (const ::VukoException& e) {
        code = e.getCode() != 0 ? static_cast<vuko_fehlercode>(e.getCode()) : VUKO_XML_FEHLERHAFTER_INHALT;
        if (reader.parser && reader.getErrorCount() > 0) {
            fehlerProtokoll(mdsLogger, reader.parser->getErrorLog());
        }
        // The caller learns why: the parser's messages with lines and columns, the reader's own
        // errors and the exception's text.
        reader.meldeParserFehler(e.toString());
        fehlerProtokoll(mdsLogger, "EstXmlReader: " + e.toString());
    }

    nutzdatenheader.reset();
    fall.verwirf();

    if (anderesVerfahren) {
        return VUKO_IO_READER_NICHT_ZUSTAENDIG;
    }
    vuko_fehlercode ergebnis;
    bool leeren = false;
    if (verfahren != VERFAHREN_ERKLAERUNG) {
        ergebnis = VUKO_IO_READER_NICHT_ZUSTAENDIG;
        leeren = true;
    } else if (code == VUKO_IO_READER_FORMALE_FEHLER) {
        ergebnis = VUKO_IO_READER_FORMALE_FEHLER;
    } else if (code != VUKO_OK) {
        ergebnis = code;
        leeren = true;
    } else if (reader.hasFormaleFehler()) {
        ergebnis = VUKO_IO_READER_FORMALE_FEHLER;
    } else {
        ergebnis = VUKO_OK;
    }
    if (leeren && liste.size() != 0) {
        liste.clear();
    }
    vuko::vukoxml::traceLeave(mdsLogger, SPUR_ENTRY);
    return ergebnis;
}

// Expects the parser on the opened declaration. Returns a case the caller owns, or throws; in that
// event the local holder withdraws and deletes the case already created.
vuko::data::VUkOErklSteuerFall* EstXmlReader::readMDSJahressteuererklaerung() {
    vuko::logger::Logger* mdsLogger = holeLogger();
    vuko::vukoxml::traceEnter(mdsLogger, SPUR_ERKLAERUNG);
    // Taken before the next step, because the parser's last element is then no longer the
    // declaration.
    const std::string version = parser->getLastElementData().getAttribute(VERSION);
    parseToElement(VORSATZ, JAHRESSTEUERERKLAERUNG);
    FallHalter fall(pruefErgebnis);
    // The Vorsatz reader throws rather than returning null, so the case is used below without a
    // check.
    fall.setze(readMDSJahressteuererklaerungVorsatz());
    fall.get()->setVersion(version);

    bool weiter = true;
    while (weiter) {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            if (name == FELD || name == USB) {
                // The field walk starts on this very element and runs to the end of the document,
                // so this loop must not step on afterwards. A declaration without fields ends at
                // its closing tag instead.
                readMDSJahressteuererklaerungFelder(fall.get()->steuerFallId, fall.get());
                weiter = false;
            } else if (name == VORSATZ) {
                reportError(MELDUNG_VORSATZ_MEHRFACH);
            }
        } else if (parser->elementWasClosed() && parser->getNameofClosedElement() == JAHRESSTEUERERKLAERUNG) {
            weiter = false;
        }
        if (weiter) {
            weiter = parseNext();
        }
    }
    vuko::vukoxml::traceLeave(mdsLogger, SPUR_ERKLAERUNG);
    return fall.gibAb();
}

vuko::data::VUkOErklSteuerFall* EstXmlReader::readMDSJahressteuererklaerungVorsatz() {
    vuko::logger::Logger* mdsLogger = holeLogger();
    vuko::vukoxml::traceEnter(mdsLogger, SPUR_VORSATZ);
    // The Vorsatz holds short keys, dates and names only.
    const TextGrenze grenze(*parser, MAX_VALUE_TEXT_BYTES);

    const VukoParserElementData vorsatzDaten = parser->getLastElementData();
    const std::string unterfallartText = vorsatzDaten.getAttribute(UNTERFALLART);
    const std::string ordNrArt = vorsatzDaten.getAttribute(ORDNRART);
    const std::string vorgang = vorsatzDaten.getAttribute(VORGANG);
    const Unterfallart unterfallart(unterfallartText.c_str());

    std::string stnr, id, idEhefrau, zeitraum, erstelldatum, erstellzeit, absName, absStr, absPlz, absOrt, copyright,
        artRueck, schluesselRueck, adresseRueck, teleNummer, programmversion, bescheid;

    // Elements stated again: their first value stays, each repetition becomes a finding. Only
    // the elements the case holds count; any other is ignored, however often it stands there.
    static const std::set<std::string> gehalten = {
        STNR,
        ZEITRAUM,
        ID,
        IDEHEFRAU,
        ERSTELLDATUM,
        ERSTELLZEIT,
        ABSNAME,
        ABSORT,
        ABSPLZ,
        ABSSTR,
        COPYRIGHT,
        ARTRUECKUEBERMITTLUNG,
        ADRESSERUECKUEBERMITTLUNG,
        SCHLUESSELRUECKUEBERMITTLUNG,
        TELENUMMER,
        PROGRAMMVERSION,
        RUECKUEBERMITTLUNG,
    };
    std::set<std::string> gelesen;
    std::vector<std::string> wiederholt;
    bool fertig = false;
    while (!fertig) {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            std::string wert;
            if (name != VORSATZ && name != RUECKUEBERMITTLUNG) {
                wert = getElementString();  // traces the length only of secret values
                checkForSteuerzeichen(name, wert, true, VUKO_IO_READER_STEUERZEICHEN_EST);
            }
            if (name == RUECKUEBERMITTLUNG) {
                bescheid = parser->getLastElementData().getAttribute(BESCHEID);
            }
            if (gehalten.count(name) != 0 && !gelesen.insert(name).second) {
                wiederholt.push_back(name);
            } else if (name == STNR) {
                if (ordNrArt != "O") stnr = wert;
            } else if (name == ZEITRAUM) {
                zeitraum = wert;
            } else if (name == ID) {
                id = wert;
            } else if (name == IDEHEFRAU) {
                idEhefrau = wert;
            } else if (name == ERSTELLDATUM) {
                erstelldatum = wert;
            } else if (name == ERSTELLZEIT) {
                erstellzeit = wert;
            } else if (name == ABSNAME) {
                absName = wert;
            } else if (name == ABSORT) {
                absOrt = wert;
            } else if (name == ABSPLZ) {
                absPlz = wert;
            } else if (name == ABSSTR) {
                absStr = wert;
            } else if (name == COPYRIGHT) {
                copyright = wert;
            } else if (name == ARTRUECKUEBERMITTLUNG) {
                artRueck = wert;
            } else if (name == ADRESSERUECKUEBERMITTLUNG) {
                adresseRueck = wert;
            } else if (name == SCHLUESSELRUECKUEBERMITTLUNG) {
                schluesselRueck = wert;
            } else if (name == TELENUMMER) {
                teleNummer = wert;
                reportError(
                    "Element TeleNummer wird von VUkO gebildet und darf nicht \374bergeben werden. Wert " +  // übergeben
                    wert + " wird nicht verwendet.");
            } else if (name == PROGRAMMVERSION) {
                programmversion = wert;
                reportError("Element Programmversion darf nicht \374bergeben werden. Wert " + wert +  // übergeben
                            " wird nicht verwendet.");
            }
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == VORSATZ) {
            fertig = true;
        } else {
            fertig = !parseNext();
        }
    }

    const auto optionen = [&] {
        return "Optionen: (StNr:" + stnr + "),(ID1:" + id + "),(ID2:" + idEhefrau + "),(VZ:" + zeitraum + ")";
    };
    vuko::xml::debugText(mdsLogger, [&] { return "Erzeuge Steuerfall. " + optionen(); });
    const SteuerFallId fallId = vuko::xml::est::baueVorsatzSteuerFallId(stnr, id, idEhefrau, unterfallart, zeitraum);
    vuko::data::VUkOSteuerFallBase* neu =
        vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG, fallId);
    // A case of another kind is refused like a missing one rather than used as an income-tax case.
    vuko::data::VUkOErklSteuerFall* fall = dynamic_cast<vuko::data::VUkOErklSteuerFall*>(neu);
    if (fall == nullptr) {
        delete neu;
        throw VukoXMLException("createSteuerFall ist fehlgeschlagen! " + optionen());
    }

    int eins = 1;
    fall->setIntAttribut(eins);
    if (pruefErgebnis != nullptr) {
        pruefErgebnis->setSteuerfall(fall);
    }
    hasFormaleFehler(vuko::xml::est::meldeWiederholteElemente(wiederholt, pruefErgebnis));

    vuko::xml::debugText(mdsLogger, [&] { return "Setze OrdNrArt: " + ordNrArt; });
    fall->setOrdNrArt(ordNrArt);

    vuko::util::date::VukoDate zeitpunkt;
    if (!vuko::xml::est::leseErstellungszeitpunkt(erstelldatum, erstellzeit, zeitpunkt)) {
        vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
        const bool datumDa = checks.checkNichtAngegeben(erstelldatum, 10428);
        const bool zeitDa = checks.checkNichtAngegeben(erstellzeit, 10429);
        const bool datumLaenge = checks.checkLaenge(static_cast<int>(erstelldatum.size()), 8, 10405);
        const bool zeitLaenge = checks.checkLaenge(static_cast<int>(erstellzeit.size()), 6, 10406);
        if (!datumDa || !zeitDa || !datumLaenge || !zeitLaenge) {
            hasFormaleFehler(true);
        } else {
            reportError("Erstelldatum/Erstellzeit im falschen Format oder nicht gesetzt.");
        }
    }
    fall->setErstellungsZeitpunkt(zeitpunkt);
    if (debugAn(mdsLogger)) {
        mdsLogger->debug("Setze Erstellungszeitpunkt. " + zeitpunkt.getFormatted());
    }
    vuko::vukoxml::debug(mdsLogger, "Setze datenlieferant");
    fall->setDatenLieferant(DatenLieferant(absName, absStr, absPlz, absOrt));
    vuko::xml::debugText(mdsLogger, [&] { return "Setze Vorgang. " + vorgang; });
    fall->setVorgang(vorgang);
    vuko::xml::debugText(mdsLogger, [&] { return "Setze Copyright: " + copyright; });
    fall->setCopyright(copyright);
    vuko::xml::debugText(mdsLogger, [&] { return "Setze Programmversion:" + programmversion; });
    fall->setProgrammVersion(programmversion);

    vuko::vukoxml::traceLeave(mdsLogger, SPUR_VORSATZ);

    if (!bescheid.empty()) {
        vuko::xml::debugText(mdsLogger, [&] { return "Informationen zur Rueckuebermittlung setzen: " + bescheid; });
        fall->setRueckuebermittlungBescheid(bescheid);
    }
    if (!artRueck.empty()) {
        vuko::xml::debugText(mdsLogger,
                             [&] { return "Informationen zur Art der Rueckuebermittlung setzen: " + artRueck; });
        fall->setRueckuebermittlungArt(artRueck);
    }
    if (!adresseRueck.empty()) {
        vuko::xml::debugText(
            mdsLogger, [&] { return "Informationen zur Adresse der Rueckuebermittlung setzen: " + adresseRueck; });
        fall->setRueckuebermittlungAdresse(adresseRueck);
    }
    if (!schluesselRueck.empty()) {
        if (debugAn(mdsLogger)) {
            mdsLogger->debug(
                "Informationen zum Schluessel der Rueckuebermittlung setzen: Schluessell\344nge: " +  // Schluessellänge
                vuko::vukoutil::long2String(static_cast<long>(schluesselRueck.size())));
        }
        fall->setRueckuebermittlungSchluessel(schluesselRueck);
    }
    return fall;
}

void EstXmlReader::leseFeld(int untersachbereich, vuko::data::VUkOErklSteuerFall* steuerfall,
                            vuko::io::checks::est::FormaleChecksEst& checks, vuko::logger::Logger* mdsLogger) {
    // The record is read where the parser keeps it: nothing here takes a further step.
    const VukoParserElementData& daten = parser->getLastElementData();

    const std::string& nr = daten.getAttribute(NR);
    if (nr.empty()) {
        throw ::VukoException("Kein Attribut 'nr' f\374r ein Element <Feld> im XML angegeben",  // für
                              VUKO_XML_FEHLERHAFTER_INHALT);
    }
    const std::string& alias = daten.getAttribute(ALIAS);
    const std::string& indexText = daten.getAttribute(INDEX);
    if (indexText.empty() || !vuko::vukoutil::isNumeric(indexText)) {
        throw ::VukoException("Kein Attribut 'index' f\374r die Feldkennung '" + nr + "' im XML angegeben",  // für
                              VUKO_XML_FEHLERHAFTER_INHALT);
    }
    const int feldIndex = vuko::vukoutil::string2Int(indexText);
    const std::string& lfdNrText = daten.getAttribute(LFDNR);
    if (lfdNrText.empty() || !vuko::vukoutil::isNumeric(lfdNrText)) {
        throw ::VukoException("Kein Attribut 'lfdNr' f\374r die Feldkennung '" + nr + "' im XML angegeben",  // für
                              VUKO_XML_FEHLERHAFTER_INHALT);
    }
    const int lfdNr = vuko::vukoutil::string2Int(lfdNrText);
    const std::string& wert = daten.getAttribute(WERT);
    checkForSteuerzeichen(nr, wert, true, VUKO_IO_READER_STEUERZEICHEN_EST);

    const FeldSchluessel schluessel(untersachbereich, nr, feldIndex, lfdNr);
    const bool indexOk = checks.checkFeldIndex(schluessel, feldIndex);
    const bool vordruckOk = checks.checkVordruckIndex(schluessel, lfdNr);
    const bool usbOk = checks.checkUSB(schluessel, untersachbereich);
    if (!indexOk || !vordruckOk || !usbOk) {
        hasFormaleFehler(true);
        return;
    }
    if (debugAn(mdsLogger)) {
        mdsLogger->debug("Feldkennung einf\374gen FN:" + nr + " lfdNr" +
                         vuko::vukoutil::long2String(lfdNr) +  // einfügen
                         " index:" + vuko::vukoutil::long2String(feldIndex) +
                         " USB: " + vuko::vukoutil::long2String(untersachbereich) + " Wert:" + wert);
    }
    if (!steuerfall->setFeldWert(schluessel, wert, alias, 0)) {
        checks.reportDoppelteFeldkennung(schluessel);
        hasFormaleFehler(true);
    }
}

void EstXmlReader::readMDSJahressteuererklaerungFelder(SteuerFallId /*id*/,
                                                       vuko::data::VUkOErklSteuerFall* steuerfall) {
    vuko::logger::Logger* mdsLogger = holeLogger();
    vuko::vukoxml::traceEnter(mdsLogger, SPUR_FELDER);
    // One checks object for the walk: it keeps nothing between checks.
    vuko::io::checks::est::FormaleChecksEst checks(pruefErgebnis);
    int untersachbereich = 0;
    bool abgeschlossen = false;

    bool weiter = true;
    while (weiter) {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            if (abgeschlossen) {
                if (name == JAHRESSTEUERERKLAERUNG) {
                    throw ::VukoException("Mehr als ein Steuerfall gefunden!", VUKO_IO_READER_MEHRERE_STEUERFAELLE);
                }
                if (name == NUTZDATENBLOCK) {
                    throw ::VukoException("Mehr als ein Nutzdatenblock gefunden!",
                                          VUKO_IO_READER_MEHRERE_NUTZDATENBLOECKE);
                }
                throw ::VukoException(
                    "Nach Abschluss des Steuerfalls wurden weitere Elemente gefunden! Gefundenes Element: " + name,
                    VUKO_IO_READER_WEITERE_ELEMENTE);
            }
            if (name == VORDRUCK) {
                throw ::VukoException(
                    "Es wurde ein Element '" + VORDRUCK + "' gefunden, Xml ist kein MDS, sondern ein NDS!",
                    VUKO_IO_READER_NICHT_ZUSTAENDIG);
            }
            vuko::xml::debugText(mdsLogger, [&] { return "Lese Element:" + name; });
            if (name == FELD) {
                leseFeld(untersachbereich, steuerfall, checks, mdsLogger);
            } else if (name == USB) {
                const std::string nr = parser->getLastElementData().getAttribute(NR);
                if (!istGueltigerUsb(nr)) {
                    throw ::VukoException(
                        "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben.",  // Ungültiger, für
                        VUKO_IO_READER_UNGUELTIGER_USB);
                }
                untersachbereich = vuko::xml::est::alsInt(vuko::vukoutil::string2Long(nr));
                vuko::xml::debugText(mdsLogger,
                                     [&] { return "Neuer Usb: " + vuko::vukoutil::long2String(untersachbereich); });
            } else if (name == VORSATZ) {
                reportError(MELDUNG_VORSATZ_MEHRFACH);
            }
        }
        // Also in the step that opened the element: an empty-element Usb ends its group at once.
        if (parser->elementWasClosed()) {
            const std::string geschlossen = parser->getNameofClosedElement();
            vuko::xml::debugText(mdsLogger, [&] { return "Element geschlossen:" + geschlossen; });
            if (geschlossen == JAHRESSTEUERERKLAERUNG) {
                abgeschlossen = true;
            } else if (geschlossen == USB) {
                untersachbereich = 0;
                vuko::vukoxml::debug(mdsLogger, "USB-Element geschlossen. Neuer Usb: 0");
            }
        }
        weiter = parseNext();
    }
    vuko::vukoxml::traceLeave(mdsLogger, SPUR_FELDER);
}

}  // namespace xml
}  // namespace vuko
