/*
 * Both exception types hand their message to the common base with the single code VUKO_XML_FEHLER,
 * so a handler tells them apart by type alone.
 */
#include "checks/VukoXmlcheckException.h"

#include "vukoutil/vuko_fehlercode.h"

VukoXmlcheckException::VukoXmlcheckException(const std::string& meldung) : ::VukoException(meldung, VUKO_XML_FEHLER) {}

VukoXmlcheckException::~VukoXmlcheckException() noexcept = default;

VukoXmlcheckNotFoundException::VukoXmlcheckNotFoundException(const std::string& meldung)
    : VukoXmlcheckException(meldung) {}

VukoXmlcheckNotFoundException::~VukoXmlcheckNotFoundException() noexcept = default;
