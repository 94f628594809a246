#ifndef VUKOXML_PARSING_VUKOSCHEMACHECKHANDLER_H
#define VUKOXML_PARSING_VUKOSCHEMACHECKHANDLER_H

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

private:
    // Open elements of the current parse, for the nesting limit.
    unsigned depth;
};

#endif
