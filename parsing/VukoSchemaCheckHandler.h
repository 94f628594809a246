#ifndef VUKOXML_PARSING_VUKOSCHEMACHECKHANDLER_H
#define VUKOXML_PARSING_VUKOSCHEMACHECKHANDLER_H

#include <string>

#include <xercesc/sax/SAXParseException.hpp>

#include "parsing/VukoContentHandler.h"

// The validator's content handler: it keeps only what validation needs, the error and
// warning logs with their counts and the nesting limit. Start tags build no element record,
// text is neither converted nor kept, and no element path is tracked.
class VukoSchemaCheckHandler : public VukoContentHandler {
public:
    VukoSchemaCheckHandler();
    ~VukoSchemaCheckHandler() override;

    void characters(const XMLCh* const chars, const XMLSize_t length) override;
    void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override;
    void startDocument() override;
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override;
    void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override;

    // The name under which a problem without a system id of its own is reported: the
    // document being checked, or the schema being loaded.
    void setFallbackSystemId(const std::string& name);
    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;

private:
    // The problem, with the fallback system id where it has none.
    xercesc::SAXParseException located(const xercesc::SAXParseException& exc) const;

    std::string fallbackSystemId;
    // Open elements of the current parse, for the nesting limit.
    unsigned depth;
};

#endif
