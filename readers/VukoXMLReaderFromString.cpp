// Reading the transfer and payload headers of a filing document given as text.

#include <algorithm>
#include <memory>
#include <string>

#include "checks/ZeichenKlassen.h"
#include "platform/CurrentFailure.h"
#include "platform/DebugLog.h"
#include "readers/KopfFortsetzung.h"
#include "readers/VukoXMLReaderKonstanten.h"
#include "readers/leseKoepfe.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/XmlModuleLogger.h"

using namespace vuko::xml::readerkonstanten;

namespace {

void protokoll(const std::string& text, int code) {
    // Asked for at each entry, and without a module logger the entry is dropped.
    vuko::logger::Logger* modulLogger = getXmlModuleLogger();
    if (modulLogger != nullptr) {
        modulLogger->protocol("VUkOXMLReader", 99, text, code);
    }
}

void fehler(vuko::logger::Logger* log, const std::string& text) {
    if (log != nullptr && log->isErrorEnabled()) {
        log->error(text);
    }
}

void info(vuko::logger::Logger* log, const std::string& text) {
    if (log != nullptr && log->isInfoEnabled()) {
        log->info(text);
    }
}

// Releases the headers handed out so far; after a failure the caller gets none.
void freigeben(VukoXMLTransferheader** transferHeader, VukoXMLNutzdatenHeader** nutzdatenHeader) noexcept {
    if (nutzdatenHeader != nullptr) {
        // The pointer is set to null after the delete, so a second release is harmless. That can
        // happen when liesHeader() has already released the headers and a later exception reaches
        // leseKoepfe().
        delete *nutzdatenHeader;
        *nutzdatenHeader = nullptr;
    }
    if (transferHeader != nullptr) {
        delete *transferHeader;
        *transferHeader = nullptr;
    }
}

vuko_fehlercode liesHeader(const std::string& xml, std::string::size_type kopfLaenge,
                           VukoXMLTransferheader** transferHeader, VukoXMLNutzdatenHeader** nutzdatenHeader,
                           bool mitTransferHeader, const boost::shared_ptr<VukoXMLParser>& geteilt,
                           bool kodierungDeklariert, vuko::xml::KopfFortsetzung* fortsetzung);

// The elements a walk that a reader may continue opens outside the headers, in this order.
const std::string MORVEX("Morvex");
const std::string DATENTEIL("DatenTeil");
const std::string NUTZDATENBLOCK("Nutzdatenblock");
const std::string* const GEWOHNTER_WEG[] = {&MORVEX, &TRANSFERHEADER, &DATENTEIL, &NUTZDATENBLOCK, &NUTZDATENHEADER};
const std::size_t GEWOHNTER_WEG_LAENGE = sizeof GEWOHNTER_WEG / sizeof GEWOHNTER_WEG[0];

// Whether a logger that writes while the headers are read has its debug trace on: a walk
// continued writes the header reading's trace once where a second parse writes it twice.
bool kopfSpurAn() {
    static const char* const KATEGORIEN[] = {"vuko.xml.readers.VukoXMLReader",
                                             "vuko.xml.parser",
                                             "vuko.xml.contenthandler",
                                             "vuko.xml.vukoxmltransferheader",
                                             "vuko.xml.vukoxmltransferheader.v8",
                                             "vukoxml",
                                             "vuko.xml.readers.anmst",
                                             "vuko.xml.readers.est",
                                             "vuko.xml.VukoXMLReader"};
    for (const char* kategorie : KATEGORIEN) {
        vuko::logger::Logger* log = vuko::logger::Logger::getInstance(kategorie);
        if (log != nullptr && log->isDebugEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace

vuko_fehlercode VukoXMLReader::readFromString(const std::string& xml, VukoXMLTransferheader** transferHeader,
                                              VukoXMLNutzdatenHeader** nutzdatenHeader) {
    // With npos as the length the reading is not bounded in advance, but it still stops at the end
    // of the payload header.
    return leseKoepfe(xml, std::string::npos, transferHeader, nutzdatenHeader);
}

vuko_fehlercode leseKoepfe(const std::string& xml, std::string::size_type kopfLaenge,
                           VukoXMLTransferheader** transferHeader, VukoXMLNutzdatenHeader** nutzdatenHeader,
                           bool mitTransferHeader, const boost::shared_ptr<VukoXMLParser>& geteilt,
                           bool kodierungDeklariert, vuko::xml::KopfFortsetzung* fortsetzung) {
    if (fortsetzung != nullptr) {
        fortsetzung->parser.reset();
    }
    // Emptied as the reading does it, before anything can fail, so that the catch-all
    // releases only what this call handed out.
    if (transferHeader != nullptr) {
        *transferHeader = nullptr;
        if (nutzdatenHeader != nullptr) {
            *nutzdatenHeader = nullptr;
        }
    }
    try {
        const vuko_fehlercode code = liesHeader(xml, kopfLaenge, transferHeader, nutzdatenHeader, mitTransferHeader,
                                                geteilt, kodierungDeklariert, fortsetzung);
        if (code != 0 && fortsetzung != nullptr) {
            fortsetzung->parser.reset();
        }
        return code;
    } catch (...) {
        if (fortsetzung != nullptr) {
            fortsetzung->parser.reset();
        }
        // Whatever failed (a failed allocation, a platform exception): a code, and no header.
        const vuko_fehlercode code = vuko::vukoxml::currentFailureCode(VUKO_XML_FEHLER);
        vuko::vukoxml::reportQuietly([] { VukoXMLReader::setLastErrors(vuko::vukoxml::currentFailureText()); });
        freigeben(transferHeader, nutzdatenHeader);
        return code;
    }
}

namespace {

vuko_fehlercode liesHeader(const std::string& xml, std::string::size_type kopfLaenge,
                           VukoXMLTransferheader** transferHeader, VukoXMLNutzdatenHeader** nutzdatenHeader,
                           bool mitTransferHeader, const boost::shared_ptr<VukoXMLParser>& geteilt,
                           bool kodierungDeklariert, vuko::xml::KopfFortsetzung* fortsetzung) {
    vuko::logger::Logger* log = vuko::logger::Logger::getInstance(LOGGER_KATEGORIE);
    vuko::vukoxml::traceEnter(log, "VukoXMLReader::readFromString");
    info(log, "Xmlheader lesen.");
    if (transferHeader == nullptr) {
        VukoXMLReader::setLastErrors("VukoXMLReader::readFromString: Der Transferheaderpointer war nicht gesetzt.");
        return VUKO_XML_HEADERPOINTER_NICHT_GESETZT;
    }
    *transferHeader = nullptr;
    if (nutzdatenHeader == nullptr) {
        VukoXMLReader::setLastErrors("VukoXMLReader::readFromString: Der Nutzdatenheaderpointer war nicht gesetzt.");
        return VUKO_XML_HEADERPOINTER_NICHT_GESETZT;
    }
    *nutzdatenHeader = nullptr;

    protokoll("Starte Pr\374fung auf Steuerzeichen", 99);  // Prüfung
    {
        std::string beschreibung;
        if (vuko::io::checks::findeSteuerzeichen(xml, false, beschreibung)) {
            const std::string text = "Im Xml sind Steuerzeichen enthalten: " + beschreibung;
            fehler(log, text);
            VukoXMLReader::setLastErrors(text);
            protokoll("Pr\374fung auf Steuerzeichen beendet! Steuerzeichen gefunden!",
                      VUKO_XML_STEUERZEICHEN);  // Prüfung
            return VUKO_XML_STEUERZEICHEN;
        }
    }
    protokoll("Pr\374fung auf Steuerzeichen beendet!", 99);  // Prüfung

    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);
    // The headers are read from the text up to the end of the payload header when that is
    // given: the reading stops there. The parse reads the text in place, so it outlives the reader.
    VukoXMLReader reader;
    reader.teileParser(geteilt);
    try {
        VukoXMLReader::setLastErrors("");
        // Only a walk over the whole text with no trace on can be continued by a reader.
        vuko::xml::KopfFortsetzung* weg =
            fortsetzung != nullptr && geteilt && kopfLaenge == std::string::npos && !kopfSpurAn() ? fortsetzung
                                                                                                  : nullptr;
        ergebnis =
            reader.readHeadersFromString(xml, kopfLaenge, transferHeader, nutzdatenHeader, kodierungDeklariert, weg);
        if (reader.getErrorCount() - reader.getWarningCount() > 0) {
            fehler(log, vuko::vukoutil::int2String(reader.getErrorCount()) +
                            " Fehler im \374bergebenen XML:" +  // übergebenen
                            reader.getErrors());
            VukoXMLReader::setLastErrors(reader.getErrors());
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
            // A code hands out no header: the caller cannot tell a sound one from a faulty one.
            freigeben(transferHeader, nutzdatenHeader);
        } else if (mitTransferHeader && *transferHeader == nullptr) {
            const std::string text = "VukoXMLReader::readFromString: " + TRANSFERHEADER + " wurde nicht gefunden.";
            fehler(log, text);
            VukoXMLReader::setLastErrors(text);
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
            freigeben(transferHeader, nutzdatenHeader);
        }
    } catch (const ::VukoException& e) {
        ergebnis = e.getCode() != 0 ? e.getCode() : VUKO_XML_FEHLERHAFTER_INHALT;
        freigeben(transferHeader, nutzdatenHeader);
        fehler(log, e.toString());
        // The caller learns why: a failure the parser caused with its messages, lines and
        // columns, any other with the exception's text.
        if (reader.getErrorCount() - reader.getWarningCount() > 0) {
            VukoXMLReader::setLastErrors(reader.getErrors());
        } else {
            VukoXMLReader::setLastErrors(e.toString());
        }
    }
    vuko::vukoxml::traceLeave(log, "VukoXMLReader::readFromString");
    return ergebnis;
}

}  // namespace

vuko_fehlercode VukoXMLReader::readHeadersFromString(const std::string& xml, VukoXMLTransferheader** transferHeader,
                                                     VukoXMLNutzdatenHeader** nutzdatenHeader) {
    return readHeadersFromString(xml, std::string::npos, transferHeader, nutzdatenHeader);
}

vuko_fehlercode VukoXMLReader::readHeadersFromString(const std::string& xml, std::string::size_type laenge,
                                                     VukoXMLTransferheader** transferHeader,
                                                     VukoXMLNutzdatenHeader** nutzdatenHeader, bool kodierungDeklariert,
                                                     vuko::xml::KopfFortsetzung* fortsetzung) {
    vuko::vukoxml::traceEnter(logger, "VukoXmlReader::readHeadersFromString");
    if (transferHeader == nullptr) {
        return VUKO_XML_FEHLER;
    }
    *transferHeader = nullptr;
    if (nutzdatenHeader == nullptr) {
        return VUKO_XML_FEHLER;
    }
    *nutzdatenHeader = nullptr;

    neuerParser();
    // Every kind of filing document passes here: the input is named after the header reading.
    // Read in place: the caller's text outlives this reading.
    parser->setDocumentInPlace(xml, laenge, "Header XML-File", kodierungDeklariert);
    if (!startParse()) {
        throw VukoXMLException("XmlReader: Parsen kann nicht gestartet werden.\n" + parser->getErrorLog(),
                               VUKO_XML_FEHLERHAFTER_INHALT);
    }

    std::unique_ptr<VukoXMLTransferheader> transfer;
    std::unique_ptr<VukoXMLNutzdatenHeader> nutzdaten;
    // What a reader continuing the walk needs to know of it (see KopfFortsetzung).
    std::size_t gewohnt = 0;
    bool ungewohnt = false;
    int koepfe = 0;
    std::size_t laengsterText = 0;
    bool amKopfEnde = false;
    while (moreToRead) {
        if (fortsetzung != nullptr) {
            if (parser->hasNewElement()) {
                if (gewohnt < GEWOHNTER_WEG_LAENGE && getCurrentElementName() == *GEWOHNTER_WEG[gewohnt]) {
                    ++gewohnt;
                } else {
                    ungewohnt = true;
                }
            }
            if (parser->elementWasClosed()) {
                ungewohnt = true;
            }
            if (parser->hasNewText()) {
                laengsterText = std::max(laengsterText, parser->getLastTextData().size());
            }
        }
        const std::string& name = getCurrentElementName();
        if (name == TRANSFERHEADER) {
            transfer.reset(readTransferheader());
            ++koepfe;
        } else if (name == NUTZDATENHEADER) {
            nutzdaten.reset(readNutzdatenheader());
            ++koepfe;
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == NUTZDATENHEADER) {
            amKopfEnde = true;
            break;
        }
        parseNext();
    }
    // A parse that broke off before the payload header is faulty XML, with the parser's reason.
    if (parser->getErrors() - parser->getWarnings() > 0) {
        throw VukoXMLException("XmlReader: fehlerhaftes XML.\n" + parser->getErrorLog(), VUKO_XML_FEHLERHAFTER_INHALT);
    }
    if (!nutzdaten) {
        throw VukoXMLException("EstNdsXmlReader: " + NUTZDATENHEADER + " wurde nicht gefunden.",
                               VUKO_IO_READER_ELEMENT_NICHT_GEFUNDEN);
    }
    // The taxonomy of a balance sheet is looked up by a walk of its own.
    const bool bilanz = transfer && transfer->getVerfahren() == vuko::xml::VERFAHREN_MORVEX_BILANZ;
    if (bilanz) {
        bestimmeEBilanzTaxonimieVersion(*transfer);
    }
    if (fortsetzung != nullptr && !bilanz && amKopfEnde && !ungewohnt && gewohnt == GEWOHNTER_WEG_LAENGE &&
        koepfe == 2 && moreToRead && errorCount == 0 && parser->getErrors() == 0) {
        fortsetzung->parser = parser;
        fortsetzung->kopfWiederholungen = kopfWiederholungen;
        fortsetzung->laengsterText = laengsterText;
    }
    *nutzdatenHeader = nutzdaten.release();
    *transferHeader = transfer.release();
    vuko::vukoxml::traceLeave(logger, "readHeadersFromString");
    return static_cast<vuko_fehlercode>(0);
}

vuko_fehlercode VukoXMLReader::readTransferHeaderFromString(const std::string& xml,
                                                            VukoXMLTransferheader** transferHeader) {
    vuko::vukoxml::traceEnter(logger, "VukoXmlReader::readTransferHeaderFromString");
    if (transferHeader == nullptr) {
        setLastErrors("VukoXMLReader::readTransferHeaderFromString: Der Transferheaderpointer war nicht gesetzt.");
        return VUKO_XML_HEADERPOINTER_NICHT_GESETZT;
    }
    *transferHeader = nullptr;
    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);
    std::unique_ptr<VukoXMLTransferheader> transfer;
    try {
        neuerParser();
        parser->setDocument(xml, "XML-File");
        if (startParse()) {
            while (moreToRead) {
                if (getCurrentElementName() == TRANSFERHEADER) {
                    transfer.reset(readTransferheader());
                }
                if (parser->elementWasClosed() && parser->getNameofClosedElement() == TRANSFERHEADER) {
                    break;
                }
                parseNext();
            }
        }
        *transferHeader = transfer.release();
    } catch (const ::VukoException& e) {
        ergebnis = e.getCode() != 0 ? e.getCode() : VUKO_XML_FEHLERHAFTER_INHALT;
        fehler(logger, e.toString());
    }
    vuko::vukoxml::traceLeave(logger, "VukoXMLReader::readTransferHeaderFromString");
    return ergebnis;
}
