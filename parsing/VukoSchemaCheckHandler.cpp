/*
 * Counts open elements and passes start tags and prefix declarations to startTagLimits while a
 * document is being checked. Problems take a second path: warning, error and fatalError send each
 * one through located, which fills in a missing system id, before the base handler gets it.
 */
#include "parsing/VukoSchemaCheckHandler.h"

#include "platform/StrX.h"
#include "vukoutil/StringUtils.h"

VukoSchemaCheckHandler::VukoSchemaCheckHandler() : VukoContentHandler(), depth(0) {}

VukoSchemaCheckHandler::~VukoSchemaCheckHandler() {}

void VukoSchemaCheckHandler::characters(const XMLCh* const, const XMLSize_t) {}

void VukoSchemaCheckHandler::ignorableWhitespace(const XMLCh* const, const XMLSize_t) {}

void VukoSchemaCheckHandler::startDocument() {
    // A parse broken off midway leaves elements open, and their depth would otherwise count
    // against the next document.
    startTagLimits.reset();
    depth = 0;
}

void VukoSchemaCheckHandler::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                                          const xercesc::Attributes& attrs) {
    // The root counts as 1, so an element at exactly MAX_ELEMENT_DEPTH passes and one level deeper
    // is refused.
    if (++depth > MAX_ELEMENT_DEPTH) {
        refuseDocument("Elemente sind tiefer als " + vuko::vukoutil::int2String(MAX_ELEMENT_DEPTH) +
                       " Ebenen verschachtelt");
    }
    startTagLimits.check(qname, attrs);
}

// The start-tag limits keep this handler's names, declared ones with them.
void VukoSchemaCheckHandler::startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) {
    startTagLimits.checkDeclaration(prefix, uri);
}

void VukoSchemaCheckHandler::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) {
    // depth is unsigned: decrementing it at 0 would wrap to the largest value.
    if (depth > 0) {
        --depth;
    }
}

void VukoSchemaCheckHandler::setFallbackSystemId(const std::string& name) { fallbackSystemId = name; }

xercesc::SAXParseException VukoSchemaCheckHandler::located(const xercesc::SAXParseException& exc) const {
    const XMLCh* own = exc.getSystemId();
    // A system id that is present but empty counts as missing.
    if ((own != nullptr && *own != 0) || fallbackSystemId.empty()) {
        return exc;
    }
    XMLCh* name = nullptr;
    transcodeToXMLCh(&name, fallbackSystemId);
    try {
        const xercesc::SAXParseException result(exc.getMessage(), exc.getPublicId(), name, exc.getLineNumber(),
                                                exc.getColumnNumber());
        // The exception keeps its own copy of the name, so the buffer can go before the return.
        delete[] name;
        return result;
    } catch (...) {
        delete[] name;
        throw;
    }
}

void VukoSchemaCheckHandler::warning(const xercesc::SAXParseException& exc) {
    VukoContentHandler::warning(located(exc));
}

void VukoSchemaCheckHandler::error(const xercesc::SAXParseException& exc) { VukoContentHandler::error(located(exc)); }

void VukoSchemaCheckHandler::fatalError(const xercesc::SAXParseException& exc) {
    VukoContentHandler::fatalError(located(exc));
}
