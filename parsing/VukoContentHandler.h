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

#include "parsing/NameTable.h"
#include "parsing/StepState.h"
#include "platform/StartTagLimits.h"
#include "platform/VukoXPath.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoParserElementData.h"

namespace vuko {
namespace vukoxml {
namespace parser {
class Latin9;
}
}  // namespace vukoxml
}  // namespace vuko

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
    // Problems of the input named `von` are told as problems of `zu` from here on (a walk
    // that another reader continues under its own name for the input).
    void nenneEingabe(const std::string& von, const std::string& zu);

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
    [[noreturn]] void refuseDocument(const std::string& reason, const XMLCh* systemId, XMLFileLoc line,
                                     XMLFileLoc column);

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
    virtual bool hasNewText() const final { return state == StepState::Text && !closed && textInStep; }
    virtual const std::string& getLastTextData() const;
    // Moves the step's text into `into`; the handler's text is empty afterwards.
    void takeLastTextData(std::string& into);
    virtual bool elementWasClosed() const final { return closed; }
    virtual const std::string& getNameofClosedElement() const final { return closedName; }
    // The local name of the element opened last, as the name table holds it: unlike the
    // record's copy it stays as it is through the later steps of the document.
    const std::string& getLastElementName() const { return *lastElementName; }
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
    // Takes over the names the other handler has converted, so that a parser's next document
    // does not convert them again (its handler state is otherwise new). Never throws.
    void takeNamesOf(VukoContentHandler& previous) noexcept;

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
    std::string describe(const xercesc::SAXParseException& exc) const;

private:
    void reportError(const std::string& line);
    // Reports a character that ISO-8859-15 cannot hold as a fatal error at the current
    // place, naming it and where it stands, and ends the parse (throws the exception).
    [[noreturn]] void refuseCharacter(unsigned codePoint, const std::string& where);
    // Reports a text as a fatal error at the current place and ends the parse.
    [[noreturn]] void fatalHere(const std::string& messageText);
    // A name in ISO-8859-15 from the name table, converted when first met; refuses what the
    // encoding cannot hold, naming what the name is and the element it belongs to.
    const std::string& name(const XMLCh* raw, const char* what, const XMLCh* element);
    // The same as an id in the table; NONE for an absent or empty name.
    vuko::vukoxml::parser::NameTable::Id nameId(const XMLCh* raw, const char* what, const XMLCh* element);
    // The namespace of a start tag: most elements are in the namespace of the one before, and
    // comparing with that is cheaper than hashing the whole text (3.9 % of the instructions of
    // reading 1,000 advance returns, 1.6 % for 10,000 income-tax fields).
    const std::string& elementNamespace(const XMLCh* raw, const XMLCh* element);
    // The limits of a start tag, in their order: the attribute count, then each qualified name
    // before its value. The qualified names are looked up in names once, here; their ids (NONE
    // for a name the table does not hold yet) and the values' lengths stay in tagNames for the
    // conversions after.
    void checkStartTag(const XMLCh* qname, const xercesc::Attributes& attrs);
    // The id of the qualified name at index i of tagNames (0: the element's, i: attribute
    // i-1's), converted and added to names when the table did not hold it; NONE when empty.
    vuko::vukoxml::parser::NameTable::Id tagName(std::size_t i, const char* what, const XMLCh* element);
    // The text of a name in names, the shared empty string for NONE.
    const std::string& textOf(vuko::vukoxml::parser::NameTable::Id id) const;
    // The key of a name for the record of the start tag (see VukoParserElementData::refill).
    std::size_t keyOf(vuko::vukoxml::parser::NameTable::Id id) const;
    // Notes that the document uses the name as an element or attribute name.
    void markUsed(vuko::vukoxml::parser::NameTable::Id id);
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
    StepState state;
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
    // See nenneEingabe; eingabeZu empty: the system id as the parser gives it.
    std::string eingabeVon;
    std::string eingabeZu;
    std::string closedName;
    std::string errorLog;
    std::string warningLog;
    vuko::xml::util::VukoXPath xpath;
    // The last closed element is still on the path (see leaveXpathElement).
    bool leavePending;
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
    // The local names of the open elements, outermost first (in names): an end tag closes the
    // innermost one (the parser checks that end tags match), so its name is not looked up again.
    std::vector<const std::string*> openNames;
    const xercesc::Locator* locator;
    std::unique_ptr<vuko::vukoxml::parser::Latin9> latin9;
    vuko::vukoxml::parser::NameTable names;
    // The current start tag's names as checkStartTag found them: [0] the element's, [1 + i]
    // attribute i's with its local name and value.
    struct TagName {
        const XMLCh* qname;
        const XMLCh* local;
        const XMLCh* value;
        std::size_t valueLength;
        vuko::vukoxml::parser::NameTable::Id id;
    };
    std::vector<TagName> tagNames;
    // By id in names: the number of the last document that used the name as an element or
    // attribute name (0: none); the distinct names of the current document are counted from it.
    std::vector<std::size_t> documentOfName;
    std::size_t documentNumber;
    std::size_t distinctNames;
    // The namespace of the last start tag, NONE when it had none.
    vuko::vukoxml::parser::NameTable::Id lastNamespace;
    // The local name of the last opened element (in names, or the shared empty string).
    const std::string* lastElementName;
    // Scratch buffer of the conversions (kept to save allocations).
    std::string converted;
    // The ids of the names in tables cleared before: the record's keys are keysBefore + id.
    std::size_t keysBefore;
};

#endif
