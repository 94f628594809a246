#ifndef VUKOXML_VUKOXMLPARSER_H
#define VUKOXML_VUKOXMLPARSER_H

#include <cstddef>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "vukoutil/Logger.h"
#include "vukoxml/VukoParserElementData.h"
#include "vukoxml/XercesClient.h"
#include "vukoxml/vukoxml_export.h"

class VukoContentHandler;

namespace vuko {
namespace xml {
// Serves the embedded schemas (and, for the validator, the caller's schema files).
class VukoEntityResolver;
}  // namespace xml
}  // namespace vuko

typedef boost::shared_ptr<xercesc::InputSource> sptr_IS;

// The library's pull parser: a SAX2 reader driven step by step, whose events reach a
// VukoContentHandler that the caller queries after each step. Every reader it creates is
// hardened: no external DTD, no default entity resolution, no schema-location hints,
// no DOCTYPE (refused before anything in it is read, so no entity is ever declared or expanded),
// bounded markup (MAX_ATTRIBUTES_PER_ELEMENT, MAX_ATTRIBUTE_VALUE_BYTES),
// bounded entity expansion, element nesting limited (VukoContentHandler::MAX_ELEMENT_DEPTH).
class VUKOXML_EXPORT VukoXMLParser {
public:
    // Largest number of entity expansions a document may cause.
    static const unsigned ENTITY_EXPANSION_LIMIT = 50000;
    // Most attributes one start tag may carry, and the longest attribute value in bytes; a
    // document beyond either is refused as it is read (fatal error with line and column), so
    // that the parser never holds what it would cost.
    static const unsigned long MAX_ATTRIBUTES_PER_ELEMENT = 10000;
    static const unsigned long MAX_ATTRIBUTE_VALUE_BYTES = 1048576;
    // The fatal error that a DOCTYPE in the document gives.
    static const char* const DOCTYPE_REFUSED;

    VukoXMLParser();
    explicit VukoXMLParser(bool validierung);
    virtual ~VukoXMLParser();

    void initParser();
    void initParserForCheck();

    virtual void setErrorHandler();
    VUKOXML_NO_EXPORT virtual void setContentHandler(boost::shared_ptr<VukoContentHandler> handler);
    VUKOXML_NO_EXPORT virtual void setEntityResolver(boost::shared_ptr<vuko::xml::VukoEntityResolver> resolver);
    virtual void setDocument(const std::string& xml, const std::string& name);
    // The same without the parser's copy: the walk reads xml where it is, so it must stay
    // alive and unchanged until the next input is set or the parser is gone.
    VUKOXML_NO_EXPORT void setDocumentInPlace(const std::string& xml, const std::string& name);
    // The same for the text's first laenge bytes only, as if only those were given. With
    // encodingDeclared the caller has found that those bytes declare their encoding (no
    // default encoding is then needed), and the parser does not look again.
    VUKOXML_NO_EXPORT void setDocumentInPlace(const std::string& xml, std::size_t laenge, const std::string& name,
                                              bool encodingDeclared = false);
    virtual void setFile(const std::string& path);

    virtual bool parseNext();
    virtual bool parseFirst();
    virtual bool parseUntilFound(const std::string& name);
    virtual bool parseUntilFound(const std::string& name, const std::string& enclosing);
    virtual bool parseUntilFoundWithNamespace(const std::string& uri, const std::string& localName);
    virtual void parse();
    virtual void reset();

    virtual bool hasNewElement();
    virtual VukoParserElementData& getLastElementData();
    // The local name of the element opened last; unlike the record's copy the text stays as
    // it is through the later steps of the document (readers keep it while they walk on).
    VUKOXML_NO_EXPORT const std::string& getLastElementName() const;
    virtual bool hasNewText();
    virtual const std::string& getLastTextData();
    // The step's text moved into `into`; getLastTextData is empty afterwards.
    VUKOXML_NO_EXPORT void takeLastTextData(std::string& into);
    // Longest text run, in ISO-8859-15 bytes, that the walk accepts; a longer one is a fatal
    // error with line and column. No limit unless a reader sets one.
    VUKOXML_NO_EXPORT void setMaxTextBytes(std::size_t bytes);
    VUKOXML_NO_EXPORT std::size_t getMaxTextBytes() const;
    // Counts the reason as a fatal error at the walk's current place (with line and column) and
    // ends the walk: for what a reader finds wrong in the document between two steps.
    VUKOXML_NO_EXPORT void refuse(const std::string& reason);
    virtual bool elementWasClosed();
    virtual const std::string& getNameofClosedElement();
    virtual const std::string& getCurrentXpath();
    virtual int getErrors();
    virtual int getFatalErrors();
    virtual int getWarnings();
    virtual const std::string& getErrorLog() const;

    virtual void loadGrammar(const std::string& name);
    virtual std::string getInputName();
    // Names the current input anew for the rest of its walk: later problems carry this name.
    VUKOXML_NO_EXPORT void renameInput(const std::string& name);
    VUKOXML_NO_EXPORT virtual boost::shared_ptr<VukoContentHandler> getContentHandler();
    VUKOXML_NO_EXPORT virtual boost::shared_ptr<vuko::xml::VukoEntityResolver>& getEntityResolver();

    sptr_IS createMemBufInputSource(const std::string& xml);
    sptr_IS createFileInputSource(const std::string& path);
    void setNoNamespaceSchema(const std::string& schema);
    void setNamespaceSchema(const std::string& schema);
    void resetParser();
    // A NUL after the root element ends the reader's input without a word; XML allows it
    // nowhere. Called when a walk or a parse has ended without a fatal error.
    void reportNulCharacter();
    // Replaces the SAX2 reader by a new one with the same settings and an empty grammar
    // cache: a reader that an exception left inside a parse refuses every later parse.
    void renewReader();
    void parseReset();
    // Ends any walk and drops the current input with its copy of the text.
    void releaseInput();
    // Ready for another document as a new parser would be: the input is dropped and the
    // handler's state (counts, errors, path, record, limits) starts afresh; the platform
    // reader and its hardened set-up are kept.
    VUKOXML_NO_EXPORT void prepareNextDocument();
    // Whether the parser can serve a later document as a new default parser would: it was
    // never set up otherwise (handler, resolver, grammars, checking, reader) and no exception
    // came out of the platform reader or a handler while it read.
    VUKOXML_NO_EXPORT bool isReusable() const;
    bool parseToNextElement();
    int getState();

private:
    VukoXMLParser(bool namespaces, bool validierung);
    VukoXMLParser(const VukoXMLParser&) = delete;
    VukoXMLParser& operator=(const VukoXMLParser&) = delete;

    // Installs handlers, resolver, the reader features and the hardening.
    void configureReader(bool dynamicValidation);
    // setDocument's body over the text's first laenge bytes; the text is copied into the
    // parser unless inPlace.
    void useDocument(const std::string& xml, std::size_t laenge, const std::string& name, bool inPlace,
                     bool encodingDeclared = false);
    // The limited input source over size bytes at data.
    sptr_IS inputSourceOver(const char* data, std::size_t size);
    // Marks the progressive parse as over; the reader then refuses further steps.
    void endWalk();
    // Ends the walk after the reader threw, counting the failure as a fatal error.
    void failWalk(const XMLCh* message);
    // Sets the reader's scanner for the current input: the well-formedness scanner where it reads
    // the input as the full one does and nothing is validated, the full scanner otherwise.
    void chooseScanner();

    vuko::vukoxml::xerces::XercesClient xercesClient;
    vuko::logger::Logger* logger;
    boost::shared_ptr<VukoContentHandler> contentHandler;
    boost::shared_ptr<vuko::xml::VukoEntityResolver> entityResolver;
    // Entity-expansion limit of the reader; outlives the reader that points to it.
    boost::shared_ptr<xercesc::SecurityManager> securityManager;
    // Ends the parse at a DOCTYPE; outlives the reader that points to it.
    boost::shared_ptr<xercesc::LexicalHandler> doctypeRefusal;
    boost::shared_ptr<xercesc::SAX2XMLReader> reader;
    sptr_IS inputSource;
    std::string xmlText;
    std::string inputName;
    bool doNamespaces;
    bool doSchema;
    bool schemaFullChecking;
    bool cacheGrammar;
    xercesc::XMLPScanToken scanToken;
    // True before the first parseFirst and once a walk has ended, failed or been reset.
    bool walkEnded;
    // The bytes of the current input (the copy, or the caller's text read in place), for
    // the NUL rule at the end of a walk or parse; null once the input is released.
    const char* documentBytes;
    std::size_t documentSize;
    // The fatal-error count when the current walk or parse began.
    int fatalAtStart;
    // See isReusable.
    bool reusable;
    // A grammar was loaded: every document is read by the full scanner, which validates.
    bool grammarLoaded;
};

#endif
