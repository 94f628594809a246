#ifndef VUKOXML_VUKOXMLREADER_H
#define VUKOXML_VUKOXMLREADER_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/Adresse.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XercesClient.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace data {
class VUkOSteuerFallBase;
}  // namespace data
namespace xml {
struct KopfFortsetzung;
}  // namespace xml
}  // namespace vuko

// Base of the built-in readers of filing XML: walks a document with its pull parser, reads
// element texts, the transfer and payload headers and address blocks, collects its own
// errors with the parser's and keeps the process-wide last-errors text.
class VUKOXML_EXPORT VukoXMLReader {
public:
    // Longest text, in ISO-8859-15 bytes, of an element of the transfer or payload header (the
    // longest the header's schema allows is 256 characters); a longer one makes the document
    // faulty (610301006) as soon as it is read, so a header value never costs more than this.
    static const unsigned long MAX_HEADER_TEXT_BYTES = 4096;
    // Longest text of a value where every value is a short number, date, key or name (advance
    // returns, the income-tax Vorsatz), as long as the longest attribute value the parser takes.
    static const unsigned long MAX_VALUE_TEXT_BYTES = VukoXMLParser::MAX_ATTRIBUTE_VALUE_BYTES;

    VukoXMLReader();
    // Shares the other reader's parser and copies its walk state and error count; the
    // error text starts empty.
    VukoXMLReader(const VukoXMLReader& other);
    virtual ~VukoXMLReader();

    // Walking.
    bool startParse();
    bool parseNext();
    bool parseToNextElement();
    void parseAndPrint();
    // Local name of the element opened last when it stands in the filing namespace (or in
    // none), whatever prefix the document gives it; an element of another namespace gets a
    // name no filing element has ("{uri}local").
    const std::string& getCurrentElementName() const;

    // Element text and positioning.
    virtual std::string getElementString(const std::string& name, const std::string& enclosing);
    virtual std::string getElementString();
    std::string getCurrentElementString(const std::string& name);
    // The same; hatteElemente tells whether child elements were passed over (their text is lost).
    std::string getCurrentElementString(const std::string& name, bool& hatteElemente);
    std::string getElementWertChecked(bool mitNewline);
    virtual bool parseToElement(const std::string& name, const std::string& enclosing);
    virtual bool parseToNamespaceElement(const std::string& namespaceUri, const std::string& localName);

    // The next documents are read with this parser (shared with the caller, prepared afresh
    // for each document) instead of a new one each; null: a new one each.
    VUKOXML_NO_EXPORT void teileParser(const boost::shared_ptr<VukoXMLParser>& geteilt);

    // Errors.
    virtual void reportError(const std::string& text);
    virtual std::string getErrors() const;
    // After a refusal: the reader's own errors, the parser's messages with lines and columns and
    // the given reason become the last-errors text, unless that holds them already. Nothing
    // changes when there is nothing to tell.
    VUKOXML_NO_EXPORT void meldeParserFehler(const std::string& grund = std::string());
    virtual int getErrorCount() const;
    virtual int getWarningCount() const;
    // Throws VukoException with the given code when the value holds a control character;
    // with mitNewline, tab, line feed and carriage return count as control characters too.
    void checkForSteuerzeichen(const std::string& name, const std::string& value, bool mitNewline,
                               vuko_fehlercode code);

    // The process-wide last-errors text.
    static const std::string& setLastErrors(const std::string& text);
    static std::string& lastErrors();
    static const std::string& getLastErrors();

    // Header reading.
    vuko_fehlercode readAddress(const std::string& adressart, vuko::xml::Adresse& adresse);
    void readDatenlieferant(vuko::xml::Adresse& adresse);
    VukoXMLTransferheader* readTransferheader();
    VukoXMLNutzdatenHeader* readNutzdatenheader();
    // The elements the payload header read last stated more than once (NutzdatenTicket,
    // Empfaenger): the first value was kept; the payload readers report each as a finding.
    VUKOXML_NO_EXPORT const std::vector<std::string>& getKopfWiederholungen() const { return kopfWiederholungen; }
    bool bestimmeEBilanzTaxonimieVersion(VukoXMLTransferheader& transferheader);
    static vuko_fehlercode readFromString(const std::string& xml, VukoXMLTransferheader** transferHeader,
                                          VukoXMLNutzdatenHeader** nutzdatenHeader);
    vuko_fehlercode readHeadersFromString(const std::string& xml, VukoXMLTransferheader** transferHeader,
                                          VukoXMLNutzdatenHeader** nutzdatenHeader);
    // The same from the text's first laenge bytes, read where they are. kodierungDeklariert: the
    // caller found that the text declares its encoding, so the parser does not look again.
    // With fortsetzung given, a walk that went the usual way is left there for a reader to
    // continue (see KopfFortsetzung); its parser stays empty otherwise.
    VUKOXML_NO_EXPORT vuko_fehlercode readHeadersFromString(const std::string& xml, std::string::size_type laenge,
                                                            VukoXMLTransferheader** transferHeader,
                                                            VukoXMLNutzdatenHeader** nutzdatenHeader,
                                                            bool kodierungDeklariert = false,
                                                            vuko::xml::KopfFortsetzung* fortsetzung = nullptr);
    vuko_fehlercode readTransferHeaderFromString(const std::string& xml, VukoXMLTransferheader** transferHeader);

    // Number of mismatches (0 to 2) between the case's kind and the header's Datenart and Verfahren.
    int checkXmlSteuerFall(const vuko::data::VUkOSteuerFallBase& steuerfall,
                           const VukoXMLTransferheader& transferheader);

protected:
    // getCurrentElementString for a caller that knows the current element is `name`: the
    // name is asked and compared only with pruefeName.
    std::string leseAktuellesElement(const std::string& name, bool& hatteElemente, bool pruefeName);
    // getCurrentElementString for the current element whose name the caller has just compared
    // with `name`: the same text, without comparing the name again.
    std::string leseGefundenesElement(const std::string& name) {
        bool hatteElemente = false;
        return leseAktuellesElement(name, hatteElemente, false);
    }

    // Sets parser for a new document: the shared one prepared afresh, else a new one; nothing
    // is read yet.
    VUKOXML_NO_EXPORT void neuerParser();
    // Takes over the walk of a header reading (fortsetzung.fortsetzbar()) instead of a new
    // parse: its parser, its payload header's repeated elements; the input is named
    // eingabeName from here on, as the reader's own walk would have named it.
    VUKOXML_NO_EXPORT void setzeKopfFort(vuko::xml::KopfFortsetzung& fortsetzung, const std::string& eingabeName);

    boost::shared_ptr<VukoXMLParser> parser;
    bool moreToRead;
    vuko::vukoxml::xerces::XercesClient xercesClient;
    int errorCount;
    std::string errorText;
    vuko::logger::Logger* logger;

private:
    VukoXMLReader& operator=(const VukoXMLReader&) = delete;

    // Text of the current element up to its end tag; with pruefeEnde an end of input
    // inside the element throws (610301006) with the element's name. Child elements are
    // passed over and counted in kinder.
    std::string leseElementText(bool pruefeEnde, const std::string& name, int& kinder);
    // A text gathered from several runs that grew beyond the walk's limit makes the document
    // faulty (610301006), counted as the parser's fatal error at the current place.
    void pruefeTextGrenze(const std::string& text, const std::string& name);

    // The name getCurrentElementName hands out for an element of a foreign namespace.
    mutable std::string fremderElementname;
    // The parser given by teileParser, kept from document to document.
    boost::shared_ptr<VukoXMLParser> geteilterParser;
    std::vector<std::string> kopfWiederholungen;
};

#endif
