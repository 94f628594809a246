// Entry of the advance-return reader: screens the text, runs one implementation object over
// it and maps its result.

#include "platform/EncodingPattern.h"
#include "vukoxml/VukoAmnstXmlReader.h"

#include <memory>

#include "checks/ZeichenKlassen.h"
#include "envelope/VukoXMLTransferheaderImpl.h"
#include "readers/anmst/AnmstReaderKonstanten.h"
#include "readers/anmst/VukoAnmstXmlReaderImpl.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace vuko {
namespace xml {
namespace reader {

namespace {

// The logger is looked up on the first call and the pointer is kept for the rest of the program. A
// null result is kept too, which is why the helpers below test for null each time.
vuko::logger::Logger* entryLogger() {
    static vuko::logger::Logger* const log = vuko::logger::Logger::getInstance(anmstkonstanten::LOGGER_KATEGORIE);
    return log;
}

void protokoll(const std::string& kontext, int code) {
    vuko::logger::Logger* log = entryLogger();
    if (log != nullptr) log->protocol(kontext, 99, "", code);
}

// The text comes as a callable, so the string is put together only when the level is on; with
// debug off a call costs a test and no concatenation.
template <typename TextFn>
void debug(TextFn text) {
    vuko::logger::Logger* log = entryLogger();
    if (log != nullptr && log->isDebugEnabled()) log->debug(text());
}

template <typename TextFn>
void fehler(TextFn text) {
    vuko::logger::Logger* log = entryLogger();
    if (log != nullptr && log->isErrorEnabled()) log->error(text());
}

void trace(bool eintritt) {
    vuko::logger::Logger* log = entryLogger();
    if (log != nullptr && log->isDebugEnabled()) {
        if (eintritt) {
            log->traceEnter("VukoAmnstXmlReader::readFromString");
        } else {
            log->traceLeave("VukoAmnstXmlReader::readFromString");
        }
    }
}

// Results after which the caller still gets the transfer header. They include refusals such as a
// procedure this reader does not handle, so that the caller can see from the header what the
// document is. Codes not listed here, such as faulty XML, leave p_transfer null.
bool gibtHeaderAus(vuko_fehlercode rc) {
    return rc == 0 || rc == VUKO_IO_READER_NICHT_ZUSTAENDIG || rc == VUKO_IO_READER_MEHRERE_STEUERFAELLE ||
           rc == VUKO_IO_READER_FORMALE_FEHLER || rc == VUKO_IO_READER_MEHRFACHE_NUTZDATEN ||
           rc == VUKO_IO_READER_MEHRERE_NUTZDATENBLOECKE;
}

}  // namespace

VukoAmnstXmlReader::VukoAmnstXmlReader() {}

VukoAmnstXmlReader::~VukoAmnstXmlReader() {}

vuko_fehlercode VukoAmnstXmlReader::readFromString(const std::string& p_xml, vuko::data::SteuerfallListe& liste,
                                                   VukoXMLTransferheader** p_transfer, std::string& p_verfahren,
                                                   std::string& p_datenart, PruefErgebnis& pruefErgebnis) {
    return readFromString(p_xml, liste, p_transfer, p_verfahren, p_datenart, pruefErgebnis,
                          boost::shared_ptr<VukoXMLParser>(), false);
}

vuko_fehlercode VukoAmnstXmlReader::readFromString(const std::string& p_xml, vuko::data::SteuerfallListe& liste,
                                                   VukoXMLTransferheader** p_transfer, std::string& p_verfahren,
                                                   std::string& p_datenart, PruefErgebnis& pruefErgebnis,
                                                   const boost::shared_ptr<VukoXMLParser>& geteilt,
                                                   bool steuerzeichenGeprueft, KopfFortsetzung* fortsetzung) {
    if (p_transfer != nullptr) {
        *p_transfer = nullptr;
    }
    liste.clear();

    {
        std::string gefunden;
        protokoll("Beginn Steuerzeichen-Ueberpruefung XML", 99);
        // A text the caller screened already (the adapter's header reading) is not screened again.
        if (!steuerzeichenGeprueft && vuko::io::checks::findeSteuerzeichen(p_xml, false, gefunden)) {
            setLastErrors("Im Xml sind Steuerzeichen enthalten: " + gefunden);
            protokoll("***FEHLER*** Steuerzeichen im XML", VUKO_XML_STEUERZEICHEN);
            protokoll("Ende Steuerzeichen-Ueberpruefung XML", VUKO_XML_STEUERZEICHEN);
            return VUKO_XML_STEUERZEICHEN;
        }
        protokoll("Ende Steuerzeichen-Ueberpruefung XML", 99);
    }

    {
        std::string meldung;
        if (!vuko::vukoxml::checkLatin9Declared(p_xml, meldung)) {
            setLastErrors(meldung);
            return VUKO_IO_READER_FALSCHES_ENCODING;
        }
    }

    trace(true);
    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);
    try {
        setLastErrors("");
        std::unique_ptr<VukoAnmstXmlReaderImpl> impl(new VukoAnmstXmlReaderImpl());
        impl->teileParser(geteilt);
        boost::shared_ptr<VukoXMLTransferheader> header;
        const vuko_fehlercode rc = impl->readAnmstFromString(p_xml, liste, header, pruefErgebnis, fortsetzung);
        debug([&] { return "Anmeldesteuernxml gelesen. rc = " + vuko::vukoutil::int2String(rc); });
        ergebnis = rc;
        // A refusal carries the reader's reasons to the caller; findings go to the collector.
        if (rc != 0 && rc != VUKO_IO_READER_FORMALE_FEHLER) {
            impl->meldeParserFehler();
        }
        if (gibtHeaderAus(rc)) {
            if (header) {
                p_verfahren = header->getVerfahren();
                p_datenart = header->getDatenart();
                debug([&] { return "VukoXMLTransferheader::copyTransferHeader: " + header->getXmlVorgang(); });
                if (p_transfer != nullptr) {
                    *p_transfer = VukoXMLTransferheaderImpl::kopieStattQuelle(*header);
                }
                debug([] { return std::string("VukoXMLTransferheader::copyTransferHeader: success!"); });
            } else {
                ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
                if (impl->getErrorCount() > 0) {
                    setLastErrors(impl->getErrors());
                }
            }
        }
        impl.reset();
        header.reset();
    } catch (const ::VukoException& e) {
        // An exception never ends the reading as success.
        ergebnis = e.getCode() != 0 ? e.getCode() : VUKO_XML_FEHLERHAFTER_INHALT;
        fehler([&] { return "readFromString: " + e.toString(); });
    } catch (const vuko::exception::VukoException& e) {
        ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
        fehler([&] { return "readFromString: " + e.getMessage(); });
    }
    trace(false);
    return ergebnis;
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
