/*
 * Drives a VukoXMLParser step by step and turns what each step reports into element text,
 * positions in the document and errors. A reading gets its parser from neuerParser, followed by
 * startParse, or takes over a walk already under way through setzeKopfFort. After that the methods
 * share the parser's current step and moreToRead, so one begins where the one before stopped.
 * Reading text uses up an element as far as its end tag, while the searches stop on the opened
 * element. Errors that let the walk go on are collected in errorText and errorCount, the others
 * are thrown as VukoException.
 */
#include "vukoxml/VukoXMLReader.h"

#include <string>

#include "checks/ZeichenKlassen.h"
#include "platform/DebugLog.h"
#include "parsing/StepState.h"
#include "readers/KopfFortsetzung.h"
#include "readers/VukoXMLReaderKonstanten.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"

// The values stand in the class; these definitions give the constants storage, which uses by
// reference such as std::min can need.
const unsigned long VukoXMLReader::MAX_HEADER_TEXT_BYTES;
const unsigned long VukoXMLReader::MAX_VALUE_TEXT_BYTES;

using vuko::xml::readerkonstanten::LOGGER_KATEGORIE;

namespace {

// The namespaces whose elements the readers know by their local names.
bool istFilingNamespace(const std::string& uri) {
    static const std::string HEADERBASIS("urn:morvex:filing:headerbasis");
    static const std::string& STANDARD = VukoXML::defaultNamespace();
    // An element without a namespace counts as known, so documents that declare none are read by
    // local names as well.
    return uri.empty() || uri == STANDARD || uri == HEADERBASIS;
}

bool debugAn(vuko::logger::Logger* log) { return log != nullptr && log->isDebugEnabled(); }

}  // namespace

// The parser stays empty until neuerParser or setzeKopfFort: methods that step or ask for the
// current element must not be called before.
VukoXMLReader::VukoXMLReader()
    : parser(),
      moreToRead(false),
      xercesClient(),
      errorCount(0),
      errorText(),
      logger(vuko::logger::Logger::getInstance("vuko.xml.readers.VukoXMLReader")) {}

// Both readers hold the same parser afterwards, so a step through one also moves the other's
// position, while moreToRead is kept by each for itself.
VukoXMLReader::VukoXMLReader(const VukoXMLReader& other)
    : parser(other.parser),
      moreToRead(other.moreToRead),
      xercesClient(),
      errorCount(other.errorCount),
      errorText(),
      logger(vuko::logger::Logger::getInstance("vuko.xml.readers.VukoXMLReader")) {}

VukoXMLReader::~VukoXMLReader() { logger = nullptr; }

// Takes effect at the next neuerParser; a walk under way keeps its parser. An empty pointer makes
// the reader create its own parsers again.
void VukoXMLReader::teileParser(const boost::shared_ptr<VukoXMLParser>& geteilt) { geteilterParser = geteilt; }

void VukoXMLReader::neuerParser() {
    // Until startParse has made the first step, parseNext and the searches that test moreToRead
    // must not touch the new parser.
    moreToRead = false;
    if (geteilterParser) {
        geteilterParser->prepareNextDocument();
        parser = geteilterParser;
    } else {
        parser.reset(new VukoXMLParser());
    }
}

// Replaces neuerParser and startParse for this reading. The continuation must still hold its
// parser, which is used here without a test; fortsetzbar() tells whether it does.
void VukoXMLReader::setzeKopfFort(vuko::xml::KopfFortsetzung& fortsetzung, const std::string& eingabeName) {
    parser = fortsetzung.parser;
    // From here on fortsetzbar() is false, so the same walk is not taken up a second time.
    fortsetzung.parser.reset();
    // The walk stands on the payload header's end tag, with more to read.
    moreToRead = true;
    // The repeated elements found by the header reading now count as this reader's own, as if it
    // had read the header itself.
    kopfWiederholungen.swap(fortsetzung.kopfWiederholungen);
    parser->renameInput(eingabeName);
}

bool VukoXMLReader::startParse() {
    moreToRead = parser->parseFirst();
    return moreToRead;
}

// Once the end is reached, further calls return false without asking the parser again, so loops
// may call it freely.
bool VukoXMLReader::parseNext() {
    if (!moreToRead) {
        return false;
    }
    moreToRead = parser->parseNext();
    return moreToRead;
}

// Makes at least one step, so the element the walk already stands on is not found again.
bool VukoXMLReader::parseToNextElement() {
    if (!moreToRead) {
        return false;
    }
    // A comment or PI step leaves the state of the element before it standing: only a step
    // that itself opened an element ends the search.
    do {
        parseNext();
    } while (moreToRead &&
             !(parser->getState() == static_cast<int>(StepState::ElementOpened) && parser->hasNewElement()));
    return moreToRead;
}

// Steps to the end of the document and drops what the steps report; apart from the trace nothing
// is written here.
void VukoXMLReader::parseAndPrint() {
    vuko::vukoxml::traceEnter(logger, "parseAndPrint()");
    while (parseNext()) {
    }
    vuko::vukoxml::traceLeave(logger, "parseAndPrint()");
}

const std::string& VukoXMLReader::getCurrentElementName() const {
    const VukoParserElementData& daten = parser->getLastElementData();
    if (istFilingNamespace(daten.getUri())) {
        return daten.getName();
    }
    // An element "Ort" of the namespace "urn:x" becomes "{urn:x}Ort" and so is not mistaken for
    // the known "Ort". The text lives in a member: the next foreign name overwrites it, and a
    // caller that steps on must copy it.
    fremderElementname = "{" + daten.getUri() + "}" + daten.getName();
    return fremderElementname;
}

std::string VukoXMLReader::getElementString(const std::string& name, const std::string& enclosing) {
    parseToElement(name, enclosing);
    return getElementString();
}

// The walk must stand on the opened element. Only the element's own text is returned:
// "<a>x<b>y</b>z</a>" gives "xz" and raises kinder by 1. Children below b are not counted, and
// kinder is not set to 0 here. With pruefeEnde a step that meets the end of the file throws,
// without it the text so far is returned.
std::string VukoXMLReader::leseElementText(bool pruefeEnde, const std::string& name, int& kinder) {
    // Held by the parser's name table: the record is overwritten by the next opened element.
    const std::string& lokalerName = parser->getLastElementName();
    std::string text;
    // An empty element opened and closed in one step: no end tag of its own follows, and the loop
    // would read on into what comes after it.
    if (parser->elementWasClosed()) {
        return text;
    }
    bool ende = false;
    while (moreToRead && !ende) {
        if (!parseNext()) {
            if (pruefeEnde) {
                throw ::VukoException(
                    "Unerwartetes Fileende. Schliessendes Tag von Element '" + name + "' nicht gefunden.",
                    VUKO_XML_FEHLERHAFTER_INHALT);
            }
            break;
        }
        if (parser->hasNewText()) {
            // The first piece is taken over from the parser, later pieces are appended.
            if (text.empty()) {
                parser->takeLastTextData(text);
            } else {
                text += parser->getLastTextData();
            }
            // Checked after each piece, so a long text is refused while it grows and not only at
            // the end tag.
            pruefeTextGrenze(text, lokalerName);
        } else if (parser->elementWasClosed() && parser->getNameofClosedElement() == lokalerName) {
            ende = true;
        } else if (parser->hasNewElement()) {
            // Passes over the child and everything below it.
            ++kinder;
            // The child's text is dropped, but the call moves the walk to the child's end tag,
            // from where this loop goes on.
            getElementString();
        }
    }
    return text;
}

// A text of exactly the limit passes. With a limit of 10, pieces of 6 and 5 bytes are refused at
// 11, although each would fit alone.
void VukoXMLReader::pruefeTextGrenze(const std::string& text, const std::string& name) {
    // Runs split by comments or sections are bounded as a whole, like a single run.
    if (text.size() > parser->getMaxTextBytes()) {
        const std::string grund =
            "Der Text von '" + name + "' ist laenger als " + std::to_string(parser->getMaxTextBytes()) + " Bytes";
        parser->refuse(grund);
        // Even a caller that catches the exception cannot step on: parseNext now returns false.
        moreToRead = false;
        throw ::VukoException(grund, VUKO_XML_FEHLERHAFTER_INHALT);
    }
}

// Reads whatever element the walk stands on, without checking its name; an end of file is not
// reported here but leaves moreToRead false.
std::string VukoXMLReader::getElementString() {
    vuko::vukoxml::traceEnter(logger, "VukoXMLReader::getElementString()");
    const std::string& name = parser->getLastElementName();
    int kinder = 0;
    const std::string text = leseElementText(false, name, kinder);
    // The trace copies the value: only when it is written.
    if (debugAn(logger)) {
        // Keys and passwords are secrets: the trace names their length only.
        namespace k = vuko::xml::readerkonstanten;
        // Compared by local name alone, so an element of the same name in another namespace is
        // shortened too.
        const bool geheim =
            name == k::TRANSPORTSCHLUESSEL || name == k::SCHLUESSEL_RUECKUEBERMITTLUNG || name == k::PASSWORT;
        const std::string wert =
            geheim ? "Laenge " + vuko::vukoutil::long2String(static_cast<long>(text.size())) : "\"" + text + "\"";
        logger->traceLeave("VukoXMLReader::getElementString() Element = \"" + name + "\" Wert = " + wert);
    }
    return text;
}

std::string VukoXMLReader::getCurrentElementString(const std::string& name) {
    bool hatteElemente = false;
    return getCurrentElementString(name, hatteElemente);
}

std::string VukoXMLReader::getCurrentElementString(const std::string& name, bool& hatteElemente) {
    return leseAktuellesElement(name, hatteElemente, true);
}

// hatteElemente tells the caller that children were passed over, whose text is missing from the
// result. The name is compared in the form getCurrentElementName gives, so a foreign element fails
// the check even with the right local name.
std::string VukoXMLReader::leseAktuellesElement(const std::string& name, bool& hatteElemente, bool pruefeName) {
    hatteElemente = false;
    const bool spur = debugAn(logger);
    if (spur) logger->traceEnter("VukoXMLReader::getCurrentElementString(" + name + ")");
    if (pruefeName) {
        const std::string& qname = getCurrentElementName();
        if (name != qname) {
            throw ::VukoException("Habe qname '" + name + "' erwartet, aber '" + qname + "' bekommen.",
                                  VUKO_XML_FEHLER);
        }
    }
    if (parser->elementWasClosed()) {
        if (spur) logger->traceLeave("VukoXMLReader::getCurrentElementString(" + name + ")=");
        return std::string();
    }
    int kinder = 0;
    // Not const: handed out by moving (the other return keeps it from being built in place).
    std::string text = leseElementText(true, name, kinder);
    hatteElemente = kinder > 0;
    if (spur) logger->traceLeave("VukoXMLReader::getCurrentElementString(" + name + ")" + text);
    return text;
}

std::string VukoXMLReader::getElementWertChecked(bool mitNewline) {
    const std::string text = getElementString();
    checkForSteuerzeichen(getCurrentElementName(), text, mitNewline, VUKO_IO_READER_STEUERZEICHEN_TRANSFERHEADER);
    return text;
}

// Returns whether there is more to read, not whether the element was found. If the walk already
// stands on the element no step is made: a caller that wants the next one of the same name has to
// move on first.
bool VukoXMLReader::parseToElement(const std::string& name, const std::string& enclosing) {
    if (parser->hasNewElement() && getCurrentElementName() == name) {
        return moreToRead;
    }
    const auto geschlossen = [&] {
        return ::VukoException("Das uebergreifende Element '" + enclosing + "' wurde geschlossen, bevor das Element '" +
                                   name + "' gefunden wurde.",
                               VUKO_XML_FEHLERHAFTER_INHALT);
    };
    // An empty enclosing element opened and closed in this very step: nothing inside it.
    if (parser->hasNewElement() && parser->elementWasClosed() && parser->getNameofClosedElement() == enclosing &&
        getCurrentElementName() == enclosing) {
        throw geschlossen();
    }
    if (!moreToRead) {
        return false;
    }
    // The search by name as the readers know it (namespace and local name, not the prefix).
    bool gefunden = false;
    while (moreToRead && !gefunden) {
        moreToRead = parser->parseNext();
        gefunden = parser->hasNewElement() && getCurrentElementName() == name;
        if (!gefunden && parser->elementWasClosed() && parser->getNameofClosedElement() == enclosing) {
            throw geschlossen();
        }
    }
    // The walk's last step is judged by what the search saw: the name is not asked again.
    if (parser->hasNewElement()) {
        if (!gefunden) {
            // The loop ends without a find only when the document ended, so this names the element
            // its last step opened.
            reportError("VukoXMLReader::parseToElement Erwartet: " + name + " Gefunden: " + getCurrentElementName());
        }
    } else if (parser->hasNewText()) {
        reportError("VukoXMLReader::parseToElement Unerwarteter Text: " + parser->getLastTextData());
    }
    return moreToRead;
}

// Hands the search to the parser without first looking at the current element, and knows no
// enclosing element that would stop it. The namespace must match exactly; the known ones are not
// interchangeable here.
bool VukoXMLReader::parseToNamespaceElement(const std::string& namespaceUri, const std::string& localName) {
    if (!moreToRead) {
        return false;
    }
    moreToRead = parser->parseUntilFoundWithNamespace(namespaceUri, localName);
    if (parser->hasNewElement()) {
        const VukoParserElementData& daten = parser->getLastElementData();
        if (daten.getUri() != namespaceUri || daten.getName() != localName) {
            reportError("VukoXMLReader::parseToNamespaceElement Erwartet: " + localName +
                        " Gefunden: " + daten.getQname());
        }
    } else if (parser->hasNewText()) {
        reportError("VukoXMLReader::parseToNamespaceElement Unerwarteter Text: " + parser->getLastTextData());
    }
    return moreToRead;
}

// Does not throw: the walk goes on, and liesHeader later turns a count above the warnings into an
// error code.
void VukoXMLReader::reportError(const std::string& text) {
    errorText += "\n";
    errorText += text;
    ++errorCount;
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(text);
    }
}

// A reading that failed before its parser was made has only its own errors.
std::string VukoXMLReader::getErrors() const {
    return errorText + "\n" + (parser ? parser->getErrorLog() : std::string());
}

void VukoXMLReader::meldeParserFehler(const std::string& grund) {
    // The parser's error count includes its warnings: 3 errors with 3 warnings are no failure.
    const bool parserFehler = parser && parser->getErrors() - parser->getWarnings() > 0;
    std::string text;
    if (errorCount > 0 || parserFehler) {
        text = parser ? getErrors() : errorText;
    }
    // The reason is added only if the collected messages do not already contain it.
    if (!grund.empty() && text.find(grund) == std::string::npos) {
        text += text.empty() ? grund : "\n" + grund;
    }
    // An earlier, fuller text that already contains this one is kept.
    if (!text.empty() && lastErrors().find(text) == std::string::npos) {
        setLastErrors(text);
    }
}

int VukoXMLReader::getErrorCount() const { return errorCount + (parser ? parser->getErrors() : 0); }

int VukoXMLReader::getWarningCount() const { return parser ? parser->getWarnings() : 0; }

void VukoXMLReader::checkForSteuerzeichen(const std::string& name, const std::string& value, bool mitNewline,
                                          vuko_fehlercode code) {
    // Filled by the check but left out of the message, which names only the element.
    std::string beschreibung;
    if (!vuko::io::checks::findeSteuerzeichen(value, mitNewline, beschreibung)) {
        return;
    }
    const std::string meldung =
        "Im Element oder der Feldkennung '" + name + "' wurde ein illegales Steuerzeichen gefunden!";
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(meldung);
    }
    throw ::VukoException(meldung, code);
}

const std::string& VukoXMLReader::setLastErrors(const std::string& text) {
    lastErrors() = text;
    return lastErrors();
}

// One text for all readers of the process, made at first use. References to it stay valid, but
// their content changes with the next setLastErrors of any reader.
std::string& VukoXMLReader::lastErrors() {
    static std::string text;
    return text;
}

const std::string& VukoXMLReader::getLastErrors() { return lastErrors(); }
