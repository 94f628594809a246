/*
 * Turns the namespace chosen at construction into a small SigUser subtree; the builder has no
 * fields of its own, so it can be used repeatedly.
 */
#include "envelope/VukoXMLSigUser.h"

#include <xercesc/dom/DOMElement.hpp>

VukoXMLSigUser::VukoXMLSigUser(const std::string& namespaceUri) : VukoXML(namespaceUri, "SigUser") {}

VukoXMLSigUser::VukoXMLSigUser() : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {}

VukoXMLSigUser::~VukoXMLSigUser() = default;

xercesc::DOMElement* VukoXMLSigUser::toDom(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* sigUser = createElement("SigUser", doc);
    sigUser->appendChild(createElement("Sig", doc));
    return sigUser;
}
