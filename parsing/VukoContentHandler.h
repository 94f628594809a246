#ifndef VUKOXML_PARSING_VUKOCONTENTHANDLER_H
#define VUKOXML_PARSING_VUKOCONTENTHANDLER_H

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/ContentHandler.hpp>

#include "platform/StartTagLimits.h"
#include "platform/VukoXPath.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoParserElementData.h"

// Receives the SAX events of one pull-parser step and keeps what the parser is asked
// afterwards: the last start tag, the text, the last closed name, the element path, and
// the error and warning logs with their counts. Installed as content and error handler.
class VukoContentHandler : public xercesc::ContentHandler, public xercesc::ErrorHandler {
public:
    // Deepest element nesting accepted; a deeper start tag is a fatal error.
    static const unsigned MAX_ELEMENT_DEPTH = 256;

    VukoContentHandler();
    ~VukoContentHandler() override;

    // Longest text run the handler gathers in ISO-8859-15 bytes before it refuses the document
    // (fatal error with line and column); no limit unless a reader sets one.
    void setMaxTextBytes(std::size_t bytes);
    std::size_t getMaxTextBytes() const;

    // ContentHandler
    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void endDocument() override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override;
    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override;
    void setDocumentLocator(const xercesc::Locator* const locator) override;
    void startDocument() override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;
    void endPrefixMapping(const XMLCh* const prefix) override;
    void skippedEntity(const XMLCh* const name) override;

    // Ends the parse: reports the reason as a fatal error at the current place and throws it
    // as a SAXParseException.
    void refuseDocument(const std::string& reason);
    // The same at a place the caller names.
    [[noreturn]] void refuseDocument(const std::string& reason, const XMLCh* systemId, XMLFileLoc line, XMLFileLoc column);

    virtual unsigned getElementCount() const;
    virtual unsigned getCharacterCount() const;
    virtual bool hadErrors() const;
    virtual const std::string& getErrorLog() const;
    virtual void addError(const std::string& text);
    virtual void addError(int code, const std::string& text);
    virtual void addWarning(const std::string& text);
    virtual void addWarning(int code, const std::string& text);
    virtual void leaveXpathElement() final;
    virtual void enterXpathElement(const std::string& name);
    virtual const std::string& getCurrentXpath() const;
    virtual unsigned getIgnorableWhitespaceCount() const;
    // The queries, the step reset and the step setters run several times per parser step, asked
    // by the parser or called by the handler itself. They are final (no handler overrides them),
    // so those calls are direct; the queries are inline and compile to the member access.
    virtual VukoParserElementData& getLastElementData() final { return currentElement; }
    virtual void resetEventFlags() final {
        newElement = false;
        closed = false;
        textInStep = false;
    }
    virtual bool hasNewElement() const final { return newElement; }
    virtual bool hasNewText() const final { return state == 30 && !closed && textInStep; }
    virtual const std::string& getLastTextData() const;
    // Moves the step's text into `into`; the handler's text is empty afterwards.
    void takeLastTextData(std::string& into);
    virtual bool elementWasClosed() const final { return closed; }
    virtual const std::string& getNameofClosedElement() const final { return closedName; }
    virtual int getState() const;
    virtual void setNewElement() final;
    virtual void setElementData(const VukoParserElementData& data);
    virtual void addText(const std::string& text);
    virtual void addText(const char* text);
    virtual void setNewText() final;
    virtual void setElementClosed(const std::string& name) final;
    virtual void setElementWasClosed(bool closed);
    virtual void setHasNewElement(bool newElement);
    virtual void reset();

    // ErrorHandler
    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;

    virtual bool hasErrors() const;
    virtual int getErrors() const;
    virtual int getFatalErrors() const;
    virtual int getWarnings() const;
    void resetErrors() override;
    virtual void incrementErrors();
    virtual void incrementFatalErrors();
    virtual void incrementWarnings();

protected:
    // The limits on attributes and names, checked at every start tag.
    vuko::vukoxml::StartTagLimits startTagLimits;

    // "<system id> in Zeile <line> in Spalte <column>: '<message>'" of a parser problem; without
    // the place when the problem has none.
    static std::string describe(const xercesc::SAXParseException& exc);

private:
    // The parse's conversions into ISO-8859-15 (one converter, the name cache).
    class Latin9;
    // A converted name in the conversions' cache.
    struct NameSlot;

    void reportError(const std::string& line);
    // Reports a character that ISO-8859-15 cannot hold as a fatal error at the current
    // place, naming it and where it stands, and ends the parse (throws the exception).
    [[noreturn]] void refuseCharacter(unsigned codePoint, const std::string& where);
    // Reports a text as a fatal error at the current place and ends the parse.
    [[noreturn]] void fatalHere(const std::string& messageText);
    // A name in ISO-8859-15, converted once per distinct name; refuses what the encoding
    // cannot hold, naming what the name is and the element it belongs to.
    const std::string& name(const XMLCh* raw, const char* what, const XMLCh* element);
    // The cache slot of a name, converted when it is not found where the parser handed it from.
    NameSlot& nameSlot(const XMLCh* raw, const char* what, const XMLCh* element);
    NameSlot& convertName(const XMLCh* raw, const char* what, const XMLCh* element);
    // Sets a name of the record unless it holds that name already.
    static void takeName(std::string& target, const std::string& converted);
    // Takes the step of an element closed before off the path.
    void leavePendingElement();
    // Appends the kept later chunks to the text at its final size.
    void joinPieces() const;
    // Appends a later chunk of the step's text, in place while it is short, else in blocks.
    void appendLong(const std::string& chunk);
    VukoContentHandler(const VukoContentHandler&) = delete;
    VukoContentHandler& operator=(const VukoContentHandler&) = delete;

    vuko::logger::Logger* logger;
    VukoParserElementData currentElement;
    int state;
    bool closed;
    bool newElement;
    // The step's text: its first chunk, joined with the later ones when handed out.
    mutable std::string text;
    // Later chunks of a long text in large blocks, so the text is allocated once at its
    // final size instead of growing by doubling steps the allocator keeps.
    mutable std::vector<std::string> pieces;
    // Bytes of the step's text so far, and the most it may reach.
    std::size_t textBytes;
    std::size_t maxTextBytes;
    std::string closedName;
    std::string errorLog;
    std::string warningLog;
    vuko::xml::util::VukoXPath xpath;
    // The last closed element is still on the path (see leaveXpathElement).
    bool leavePending;
    // Counts the paths the handler has followed (slots keep name places of one of them).
    unsigned pathEpoch;
    unsigned characterCount;
    unsigned elementCount;
    unsigned whitespaceCount;
    int errorCount;
    int fatalErrorCount;
    int warningCount;
    bool errorsSeen;
    // Characters arrived since the last resetEventFlags: a step's text is delivered once.
    bool textInStep;
    // Open elements of the current parse, for the nesting limit.
    unsigned depth;
    // The depth of the last opened element. An end tag at that depth closes that element (the
    // parser checks that end tags match), whose name the record holds: it is not converted again.
    unsigned lastOpenedDepth;
    const xercesc::Locator* locator;
    std::unique_ptr<Latin9> latin9;
    // Scratch buffer of the conversions (kept to save allocations).
    std::string converted;
};

#endif
