// The advance-return reader's implementation object and its walk over the document:
// transfer header, then the payload blocks, one case per block.

#include "readers/anmst/VukoAnmstXmlReaderImpl.h"

#include "readers/anmst/AnmstReaderKonstanten.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/FormaleChecksAnmst.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLParser.h"

using namespace vuko::xml::anmstkonstanten;

namespace vuko {
namespace xml {
namespace reader {

namespace {

// Marker of the block loop: no block read yet.
const vuko_fehlercode KEIN_BLOCK = static_cast<vuko_fehlercode>(103);

}  // namespace

VukoAnmstXmlReaderImpl::VukoAnmstXmlReaderImpl()
    : formaleFehler(0),
      pruefErgebnis(nullptr),
      steuerfall(nullptr),
      anmstLog(vuko::logger::Logger::getInstance(LOGGER_KATEGORIE)),
      formaleChecksFuer(nullptr),
      protokollText(KENNZAHL_VOR) {}

VukoAnmstXmlReaderImpl::~VukoAnmstXmlReaderImpl() {
    // A case still held was announced to the collector last: withdraw it before it dies.
    PruefErgebnis* collector = pruefErgebnis;
    pruefErgebnis = nullptr;
    nutzdatenheader.reset();
    transferheader.reset();
    elementWerte.clear();
    if (steuerfall != nullptr) {
        if (collector != nullptr) {
            collector->clearSteuerfall();
        }
        delete steuerfall;
        steuerfall = nullptr;
    }
}

void VukoAnmstXmlReaderImpl::verwerfeSteuerfall() {
    if (steuerfall == nullptr) return;
    if (pruefErgebnis != nullptr) {
        pruefErgebnis->clearSteuerfall();
    }
    delete steuerfall;
    steuerfall = nullptr;
}

vuko::io::checks::anmst::FormaleChecksAnmst& VukoAnmstXmlReaderImpl::pruefungen() {
    if (!formaleChecks || formaleChecksFuer != pruefErgebnis) {
        formaleChecks.reset(new vuko::io::checks::anmst::FormaleChecksAnmst(pruefErgebnis));
        formaleChecksFuer = pruefErgebnis;
    }
    return *formaleChecks;
}

int VukoAnmstXmlReaderImpl::addFormalenFehler() { return ++formaleFehler; }

int VukoAnmstXmlReaderImpl::addFormalenFehler(bool fehler) {
    if (fehler) ++formaleFehler;
    return formaleFehler;
}

int VukoAnmstXmlReaderImpl::getFormaleFehler() const { return formaleFehler; }

const std::string& VukoAnmstXmlReaderImpl::elementWert(const std::string& schluessel) const {
    const auto it = elementWerte.find(schluessel);
    return it != elementWerte.end() ? it->second : KEIN_TEXT;
}

vuko_fehlercode VukoAnmstXmlReaderImpl::readAnmstFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                                            boost::shared_ptr<VukoXMLTransferheader>& header,
                                                            PruefErgebnis& collector) {
    return readAnmstFromString(xml, liste, header, collector, nullptr);
}

vuko_fehlercode VukoAnmstXmlReaderImpl::readAnmstFromString(const std::string& xml, vuko::data::SteuerfallListe& liste,
                                                            boost::shared_ptr<VukoXMLTransferheader>& header,
                                                            PruefErgebnis& collector, KopfFortsetzung* fortsetzung) {
    anmstLog = vuko::logger::Logger::getInstance(LOGGER_KATEGORIE);
    anmstTraceEnter("VukoAnmstXmlReaderImpl::readAnmstFromString");
    pruefErgebnis = &collector;
    setLastErrors("");
    try {
        // A header reading's walk that went the usual way stands where this walk would stand
        // after the first payload header: it is continued with the headers it read.
        const bool fortsetzen = fortsetzung != nullptr && fortsetzung->fortsetzbar(MAX_VALUE_TEXT_BYTES);
        if (fortsetzen) {
            transferheader.reset(VukoXMLTransferheader::copyTransferHeader(fortsetzung->transferheader));
            nutzdatenheader.reset(fortsetzung->nutzdatenheader.release());
            setzeKopfFort(*fortsetzung, "AnmstNds XML-File");
            parser->setMaxTextBytes(MAX_VALUE_TEXT_BYTES);
        } else {
            neuerParser();
            // Read in place: the caller keeps the text for the whole reading.
            parser->setDocumentInPlace(xml, "AnmstNds XML-File");
            parser->setMaxTextBytes(MAX_VALUE_TEXT_BYTES);
            moreToRead = startParse();
            moreToRead = parseToElement(TRANSFERHEADER, MORVEX);
            transferheader.reset(readTransferheader());
        }
        if (!transferheader) {
            reportError("Transferheader konnte nicht ausgelesen werden! ");
            setLastErrors(getErrors());
            anmstProtokoll("XML Einlesen", "Das Einlesen der Xmlheader ist fehlgeschlagen.", VUKO_ALLGEMEINER_FEHLER);
            return VUKO_ALLGEMEINER_FEHLER;
        }
        header = transferheader;
        // The list carries the procedure of the header it was read from.
        liste.verfahren = transferheader->getVerfahren();

        const std::string& verfahren = transferheader->getVerfahren();
        if (verfahren != VERFAHREN_MORVEX_ANMELDUNG) {
            reportError("Verfahren im Transferheader ist '" + verfahren +
                        "' dieser Reader unterst\374tzt nur '" +  // unterstützt
                        VERFAHREN_MORVEX_ANMELDUNG + "'.");
            setLastErrors(getErrors());
            return VUKO_IO_READER_NICHT_ZUSTAENDIG;
        }
        const std::string& datenart = transferheader->getDatenart();
        if (datenart != DATENART_USTVA && datenart != DATENART_LSTA) {
            reportError("Datenart im Transferheader ist '" + datenart + "' und wird nicht im Verfahren '" +
                        VERFAHREN_MORVEX_ANMELDUNG + "' unterst\374tzt.");  // unterstützt
            setLastErrors(getErrors());
            return VUKO_IO_READER_VERFAHREN_NICHT_UNTERSTUETZT;
        }

        if (fortsetzen) {
            return leseNutzdatenBloecke(liste, true);
        }
        moreToRead = parseToElement(NUTZDATENBLOCK, DATENTEIL);
        return readNutzdatenBloecke(liste);
    } catch (const ::VukoException& e) {
        vuko_fehlercode code = e.getCode();
        // An exception never ends the walk as success.
        if (code == VUKO_XML_FEHLER || code == 0) {
            code = VUKO_XML_FEHLERHAFTER_INHALT;
        }
        reportError(e.toString());
        return code;
    }
}

vuko_fehlercode VukoAnmstXmlReaderImpl::readNutzdatenBloecke(vuko::data::SteuerfallListe& liste) {
    return leseNutzdatenBloecke(liste, false);
}

vuko_fehlercode VukoAnmstXmlReaderImpl::leseNutzdatenBloecke(vuko::data::SteuerfallListe& liste,
                                                             bool ersterKopfGelesen) {
    if (!ersterKopfGelesen) {
        moreToRead = parseToElement(NUTZDATENBLOCK, DATENTEIL);
    }
    bool kopfGelesen = ersterKopfGelesen;
    vuko_fehlercode ergebnis = KEIN_BLOCK;
    for (;;) {
        if (!moreToRead) {
            // The walk ends where the parser stopped: a fatal error there (a cut document, bad
            // markup after a block) makes the whole document faulty, whatever the blocks gave.
            if (parser->getFatalErrors() > 0) {
                reportError("Das XML-Dokument ist nicht wohlgeformt; der Parser hat es abgebrochen.");
                setLastErrors(getErrors());
                return VUKO_XML_FEHLERHAFTER_INHALT;
            }
            if (ergebnis == KEIN_BLOCK) {
                const std::string grund = "Es wurde kein Element '" + NUTZDATENBLOCK + "' gefunden.";
                anmstProtokoll(grund, "", 99);
                reportError(grund);
                return VUKO_XML_FEHLERHAFTER_INHALT;
            }
            return ergebnis;
        }
        if (ergebnis != 0 && ergebnis != KEIN_BLOCK && ergebnis != VUKO_IO_READER_FORMALE_FEHLER) {
            return ergebnis;
        }

        if (!kopfGelesen) {
            moreToRead = parseToElement(NUTZDATENHEADER, NUTZDATENBLOCK);
            nutzdatenheader.reset(readNutzdatenheader());
        }
        kopfGelesen = false;
        if (!nutzdatenheader) {
            reportError("Nutzdatenheader konnte nicht ausgelesen werden! ");
            setLastErrors(getErrors());
            return VUKO_XML_FEHLERHAFTER_INHALT;
        }

        moreToRead = parseToElement(NUTZDATEN, NUTZDATENBLOCK);
        moreToRead = parseToNextElement();
        const std::string name = getCurrentElementName();
        if (name != ANMELDUNGSSTEUERN) {
            reportError("Im Nutzdatenteil wurde das Element " + ANMELDUNGSSTEUERN + " erwartet, aber " + name +
                        " gefunden!");
            return VUKO_XML_FEHLERHAFTER_INHALT;
        }

        ergebnis = readAnmeldungssteuern(*transferheader, *nutzdatenheader);
        vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();
        // What the block's payload header stated twice is a finding of the block's case.
        if (steuerfall != nullptr) {
            for (const std::string& doppelt : getKopfWiederholungen()) {
                checks.reportDoppelteKennzahl(doppelt);
                addFormalenFehler(true);
            }
        }

        if (steuerfall == nullptr) {
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
        }
        if (getErrorCount() > 0) {
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
            anmstError([&] { return "Es sind Xmlparserfehler beim Einlesen aufgetreten: " + getErrors(); });
        }

        addFormalenFehler(!checks.istNumerisch(transferheader->getHerstellerId(), 49, ""));

        // Also in a block that has findings already: a control byte in a value is a finding of its own.
        if ((ergebnis == 0 || ergebnis == VUKO_IO_READER_FORMALE_FEHLER) && steuerfall != nullptr) {
            // Texts made once: the records are written for every case.
            static const std::string BEGINN("Beginn Steuerzeichen-Ueberpruefung Felder");
            static const std::string ENDE("Ende Steuerzeichen-Ueberpruefung Felder");
            anmstProtokoll(BEGINN, KEIN_TEXT, 99);
            vuko::data::SteuerFallFeldWerteIterator* it = steuerfall->getFeldWerteIterator();
            if (it != nullptr) {
                while (it->isValid()) {
                    // Bound, not copied: no copy where the iterator hands out references.
                    const std::string& schluessel = it->getFeldkennung();
                    const std::string& wert = it->getWert();
                    addFormalenFehler(!checks.enthaeltSteuerzeichen(wert, schluessel, schluessel));
                    it->next();
                }
            }
            anmstProtokoll(ENDE, KEIN_TEXT, 99);
        }

        // Formal errors never cover faulty XML: a block that counted parser or reader errors,
        // ended early or made no case keeps 610301006 and is not handed over.
        // Nor do they cover a case section that ended in failure (a party not stored).
        if (getFormaleFehler() > 0 && (ergebnis == 0 || ergebnis == VUKO_IO_READER_FORMALE_FEHLER)) {
            anmstInfo([&] { return vuko::vukoutil::int2String(getFormaleFehler()) + " formale Fehler aufgetreten."; });
            ergebnis = VUKO_IO_READER_FORMALE_FEHLER;
            anmstDebug([&] { return pruefErgebnis != nullptr ? pruefErgebnis->toString() : std::string(); });
        }

        {
            vuko::logger::Logger* log = anmstLogger();
            if (log != nullptr && log->isDebugEnabled()) {
                log->traceLeave("VukoAnmstXmlReaderImpl::readAnmstFromString rc = " +
                                vuko::vukoutil::int2String(ergebnis));
            }
        }

        if (ergebnis == 0 || ergebnis == VUKO_IO_READER_FORMALE_FEHLER) {
            if (steuerfall != nullptr) {
                liste.add(steuerfall);
                steuerfall = nullptr;
            } else {
                ergebnis = VUKO_XML_FEHLER;
                anmstProtokoll(
                    "R\374ckgabewert war 'VUKO_OK' oder 'VUKO_IO_READER_FORMALE_FEHLER', aber es wurde "  // Rückgabewert
                    "kein Steuerfallerzeugt.",
                    "", 99);
            }
        }

        // A self-closing Steuerfall opened and closed in the step the section ended on: the
        // look-ahead starts after it.
        if (moreToRead && parser->hasNewElement() && parser->elementWasClosed() &&
            getCurrentElementName() == STEUERFALL) {
            moreToRead = parseNext();
        }
        while (moreToRead) {
            if (parser->hasNewElement()) {
                const std::string naechstes = getCurrentElementName();
                if (naechstes != NUTZDATENBLOCK) {
                    ergebnis = naechstes == NUTZDATEN           ? VUKO_IO_READER_MEHRFACHE_NUTZDATEN
                               : naechstes == ANMELDUNGSSTEUERN ? VUKO_IO_READER_MEHRERE_STEUERFAELLE
                                                                : VUKO_IO_READER_WEITERE_ELEMENTE;
                    reportError("Nach dem Element " + ANMELDUNGSSTEUERN + " folgt das Element " + naechstes + ".");
                }
                break;
            }
            moreToRead = parseNext();
        }
    }
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
