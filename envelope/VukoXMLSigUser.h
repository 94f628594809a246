#ifndef VUKOXML_ENVELOPE_VUKOXMLSIGUSER_H
#define VUKOXML_ENVELOPE_VUKOXMLSIGUSER_H

#include <string>

#include "vukoxml/VukoXML.h"

// The SigUser element of a header: a SigUser holding one empty Sig, in the namespace the
// header hands in.
class VukoXMLSigUser : public VukoXML {
public:
    // SigUser and Sig in the given namespace.
    explicit VukoXMLSigUser(const std::string& namespaceUri);
    // The builder in the default namespace.
    VukoXMLSigUser();
    ~VukoXMLSigUser() override;

    // A new SigUser element in doc, not attached anywhere.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
};

#endif
