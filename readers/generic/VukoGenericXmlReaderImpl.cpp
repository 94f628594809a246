/*
 * Reads an XML document in two walks and fills a list of tax cases from it. The first walk finds
 * the transfer header and the assessment period, and the two together choose the extractor, the
 * validity check and the schema. The second walk starts again from the top with a validating
 * handler and hands over to readNutzdatenblock once per payload block. The members parser,
 * transferheader and veranlagungszeitraum carry the state between these steps, so the period must
 * be set before the first block is read.
 */
#include "platform/EncodingPattern.h"
#include "vukoxml/VukoGenericXmlReaderImpl.h"

#include <boost/make_shared.hpp>

#include "parsing/VukoEntityResolver.h"
#include "parsing/VukoXMLValidatingContentHandler.h"
#include "readers/VukoXmlRouterExtractor.h"
#include "readers/generic/GenericReaderIntern.h"
#include "readers/getExtractor.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace vuko {
namespace xml {
namespace reader {

using generic::getGenericReaderLogger;

namespace {

const std::string KEIN_TRANSFERHEADER("<TransferHeader> wurde nicht gefunden.");

// The level is tested only here, so callers build their text even when info logging is off.
void info(const std::string& text) {
    vuko::logger::Logger* genLogger = getGenericReaderLogger();
    if (genLogger != nullptr && genLogger->isInfoEnabled()) {
        genLogger->info(text);
    }
}

}  // namespace

// Sets up no parser. leseTransferHeader and read test for that and answer
// VUKO_XML_FEHLERHAFTER_INHALT instead of walking.
VukoGenericXmlReaderImpl::VukoGenericXmlReaderImpl()
    : VukoGenericXmlReader(), VukoXMLReader(), schemapruefung(false), veranlagungszeitraum(), transferheader(nullptr) {
    VukoXMLReader::setLastErrors("");
}

VukoGenericXmlReaderImpl::VukoGenericXmlReaderImpl(const std::string& xml)
    : VukoGenericXmlReader(), VukoXMLReader(), schemapruefung(false), veranlagungszeitraum(), transferheader(nullptr) {
    VukoXMLReader::setLastErrors("");
    parser.reset(new VukoXMLParser());
    moreToRead = false;
    std::string message;
    // The encoding check comes before setDocument, so a refused text never reaches the parser. The
    // throw leaves a constructor, so the destructor does not run; nothing is lost, as
    // transferheader is still null and the other members clean up after themselves.
    if (!vuko::vukoxml::checkLatin9Declared(xml, message)) {
        VukoXMLReader::setLastErrors(message);
        throw ::VukoException(message, VUKO_IO_READER_FALSCHES_ENCODING);
    }
    parser->setDocument(xml, "Xml-Eingabedaten");
    startParse();
}

// The reader owns only its own header object. Copies handed out by leseTransferHeader belong to
// whoever asked for them.
VukoGenericXmlReaderImpl::~VukoGenericXmlReaderImpl() { delete transferheader; }

// Must be called before read, which looks at the flag once while it prepares the second walk.
void VukoGenericXmlReaderImpl::aktiviereSchemapruefung(bool an) { schemapruefung = an; }

int VukoGenericXmlReaderImpl::leseDatensaetze(vuko::data::SteuerfallListe&, PruefErgebnis&) { return 1; }

std::string VukoGenericXmlReaderImpl::getErrortext() const {
    // With no parser the text comes from errorText, so an empty errorText gives a single line
    // break.
    if (!parser) {
        return errorText + "\n";
    }
    return getErrors();
}

// On success the member keeps the header and out receives a separate copy that the caller must
// delete. On failure out is left untouched, so the caller has to set it to null beforehand, as
// read does.
vuko_fehlercode VukoGenericXmlReaderImpl::leseTransferHeader(VukoXMLTransferheader*& out) {
    if (!parser) {
        // A reader without a document has no header to read.
        reportError(KEIN_TRANSFERHEADER);
        return VUKO_XML_FEHLERHAFTER_INHALT;
    }
    moreToRead = parseToElement(generic::ELEMENT_TRANSFERHEADER, generic::ELEMENT_MORVEX);
    delete transferheader;
    // Cleared right after the delete, so a failed search leaves no dangling pointer for the
    // destructor or for a later read.
    transferheader = nullptr;
    if (moreToRead) {
        transferheader = readTransferheader();
        if (transferheader != nullptr) {
            out = VukoXMLTransferheader::copyTransferHeader(transferheader);
            return VUKO_OK;
        }
    }
    reportError(KEIN_TRANSFERHEADER);
    return VUKO_XML_FEHLERHAFTER_INHALT;
}

vuko_fehlercode VukoGenericXmlReaderImpl::read(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) {
    liste.clear();
    vuko::logger::Logger* genLogger = getGenericReaderLogger();
    try {
        if (genLogger != nullptr && genLogger->isDebugEnabled()) {
            genLogger->traceEnter("VukoGenericXmlReaderImpl::read");
        }
        if (!parser) {
            reportError(KEIN_TRANSFERHEADER);
            return VUKO_XML_FEHLERHAFTER_INHALT;
        }
        // A header kept from an earlier call skips this block, and the walk is then not restarted
        // here.
        if (transferheader == nullptr) {
            VukoXMLTransferheader* lokal = nullptr;
            const vuko_fehlercode rc = leseTransferHeader(lokal);
            // The member holds the original that leseTransferHeader stored and lokal its copy.
            // Deleting the first and keeping the second leaves exactly one header with one owner;
            // after a failure both are null.
            delete transferheader;
            transferheader = lokal;
            // Finding the header used up part of the walk, so it starts over before the period is
            // searched for.
            parser->reset();
            parser->parseReset();
            startParse();
            if (transferheader == nullptr) {
                return rc;
            }
        }
        const std::string datenart = transferheader->getDatenart();
        info("Datenart gefunden. Wert: " + datenart);
        if (datenart.empty()) {
            reportError("Datenart nicht gefunden oder leer!");
            return VUKO_XML_FEHLER;
        }
        boost::shared_ptr<VukoXmlRouterExtractor> extractor = getExtractor(datenart);
        if (!extractor) {
            // \374 is octal for 252, the Latin-1 and Latin-9 byte of the umlaut. An octal escape
            // ends after three digits, so the r that follows is a character of its own.
            reportError("F\374r die gefundene Datenart '" + datenart +  // Für
                        "' gibt es keine Komponente zum Auslesen des Veranlagungszeitraums.");
            return VUKO_IO_READER_NICHT_ZUSTAENDIG;
        }
        std::string zeitraumWert;
        // A failed search and an empty result both leave zeitraumWert empty and end in the same
        // error below.
        if (extrahiereWert(parser, extractor)) {
            info("Jahr gefunden. Wert: " + extractor->getResult());
            zeitraumWert = extractor->getResult();
        }
        if (zeitraumWert.empty()) {
            reportError("Veranlagungszeitraum nicht gefunden oder fehlerhaft! ");
            return VUKO_XML_FEHLER;
        }
        info("Veranlagungszeitraum erstellen");
        // readNutzdatenblock takes the period from this member for the case id and the choice of
        // mapping service.
        veranlagungszeitraum = extractor->getVeranlagungszeitraum();
        info("Datenart auf G\374ltigkeit pr\374fen");  // Gültigkeit, prüfen
        if (!vuko::xml::FallArt::isValidXmldatenart(datenart)) {
            reportError("Datenart " + datenart + " ist nicht bekannt.");
            return VUKO_IO_READER_NICHT_ZUSTAENDIG;
        }
        info("Datenart gefunden: " + datenart);
        info("Jahr gefunden: " + zeitraumWert);

        // Xerces takes no handler, feature or grammar while a walk is in progress: end the first pass first.
        parser->parseReset();
        boost::shared_ptr<vuko::xml::ValidatingContentHandler> handler =
            boost::make_shared<vuko::xml::ValidatingContentHandler>(pruefergebnis);
        parser->setContentHandler(handler);
        if (schemapruefung) {
            parser->setEntityResolver(boost::make_shared<vuko::xml::VukoEntityResolver>());
            parser->initParserForCheck();
            // The schema key is the two texts joined: "KapEStA" and "2011" would give
            // "KapEStA2011".
            parser->setNamespaceSchema(datenart + zeitraumWert);
        } else {
            parser->initParser();
        }
        parser->reset();
        parser->parseReset();
        startParse();

        vuko_fehlercode rc = VUKO_OK;
        // Each pass that returns the repeat code has added one case. If two passes return it and
        // the third returns VUKO_OK, the list holds three cases and VUKO_OK is the result.
        do {
            rc = readNutzdatenblock(liste, pruefergebnis);
        } while (rc == VUKO_IO_READER_MEHRERE_NUTZDATENBLOECKE);
        if (genLogger != nullptr) {
            genLogger->protocol("Einlesen abgeschlossen.", 99, "", 99);
        }
        return rc;
    } catch (const vuko::exception::VukoException& e) {
        // Failures inside the try block become a return code here or in the handler below. Cases
        // added by earlier passes stay in the list.
        reportError("Fehler im Generischen Reader: " + e.getMessage());
        return VUKO_XML_FEHLER;
    } catch (...) {
        reportError("Unbekannter Fehler im Generischen Reader!");
        return VUKO_XML_FEHLER;
    }
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
