#include "parsing/VukoSchemaCheckHandler.h"

#include "vukoutil/StringUtils.h"

VukoSchemaCheckHandler::VukoSchemaCheckHandler() : VukoContentHandler(), depth(0) {}

VukoSchemaCheckHandler::~VukoSchemaCheckHandler() {}

void VukoSchemaCheckHandler::characters(const XMLCh* const, const XMLSize_t) {}

void VukoSchemaCheckHandler::ignorableWhitespace(const XMLCh* const, const XMLSize_t) {}

void VukoSchemaCheckHandler::startDocument() {
    startTagLimits.reset();
    depth = 0;
}

void VukoSchemaCheckHandler::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                                          const xercesc::Attributes& attrs) {
    if (++depth > MAX_ELEMENT_DEPTH) {
        refuseDocument("Elemente sind tiefer als " + vuko::vukoutil::int2String(MAX_ELEMENT_DEPTH) +
                       " Ebenen verschachtelt");
    }
    startTagLimits.check(qname, attrs);
}

void VukoSchemaCheckHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
    if (depth > 0) {
        --depth;
    }
}
