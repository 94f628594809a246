#ifndef VUKOXML_TESTS_WRITERS_ANMSTTESTHILFEN_H
#define VUKOXML_TESTS_WRITERS_ANMSTTESTHILFEN_H

// Shared helpers of the advance-return writer tests: stand-in cases, a DOM document to
// build elements in, serialisation of single elements and a parse-back check.

#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLString.hpp>

#include "support/ParseBack.h"
#include "vukoxml/XercesClient.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoXML.h"

namespace anmst_test {

const std::string NS = "urn:morvex:filing";

// An advance return of the given Unterfallart, period (parsed with format) and Anmeldetyp.
inline std::unique_ptr<vuko::data::anmst::VUkOAnmeldeSteuerFall> neuerFall(
    const std::string& unterfallart, const std::string& zeitraum, const char* format, int anmeldetyp,
    const std::string& steuernummer = "9198011310010") {
    const SteuerFallId id(SteuerId(SteuerNummer(steuernummer), "", ""), Unterfallart(unterfallart.c_str()),
                          Veranlagungszeitraum(zeitraum, format));
    std::unique_ptr<vuko::data::anmst::VUkOAnmeldeSteuerFall> fall(new vuko::data::anmst::VUkOAnmeldeSteuerFall(id));
    fall->setAnmeldetyp(anmeldetyp);
    // A manufacturer and a tax office the header schemas accept.
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    return fall;
}

// Stores a field value under (0, name, 1, 1), replacing an earlier one.
inline void setzeFeld(vuko::data::VUkOSteuerFallBase& fall, const std::string& name, const std::string& wert) {
    fall.setFeldWert(FeldSchluessel(0, name, 1, 1), wert, 1);
}

// A DOM document to build elements in. Holds a platform client of its own, which
// outlives the document.
class DomDokument {
public:
    DomDokument() {
        XMLCh ls[] = {u'L', u'S', 0};
        xercesc::DOMImplementation* impl = xercesc::DOMImplementationRegistry::getDOMImplementation(ls);
        XMLCh* ns = xercesc::XMLString::transcode(NS.c_str());
        XMLCh* root = xercesc::XMLString::transcode("Morvex");
        doc = getDOMDocumentSPtr(impl->createDocument(ns, root, nullptr));
        xercesc::XMLString::release(&ns);
        xercesc::XMLString::release(&root);
    }
    xercesc::DOMDocument* get() const { return doc.get(); }
    boost::shared_ptr<xercesc::DOMDocument> sptr() const { return doc; }

private:
    vuko::vukoxml::xerces::XercesClient client;
    boost::shared_ptr<xercesc::DOMDocument> doc;
};

// The element alone, serialised in ISO-8859-15 without declaration.
inline std::string text(xercesc::DOMElement* element) {
    return VukoXML::erzeugeXMLFromDOMElement(element, "ISO-8859-15", false);
}

// Parses a complete document (declaration included); the parser's messages, empty when it parsed.
inline std::string parseFehler(const std::string& dokument) { return vuko_test::parseErrors(dokument); }

// The same for a single serialised element, given the declaration it is written under.
inline std::string parseFehlerElement(const std::string& element) {
    return parseFehler("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n" + element);
}

// How often teil occurs in text.
inline int anzahl(const std::string& text, const std::string& teil) {
    int n = 0;
    for (std::string::size_type pos = text.find(teil); pos != std::string::npos; pos = text.find(teil, pos + 1)) {
        ++n;
    }
    return n;
}

// The texts of every element named name, in document order (simple elements only).
inline std::vector<std::string> inhalte(const std::string& text, const std::string& name) {
    std::vector<std::string> ergebnis;
    const std::string auf = "<" + name + ">";
    const std::string zu = "</" + name + ">";
    for (std::string::size_type pos = text.find(auf); pos != std::string::npos; pos = text.find(auf, pos + 1)) {
        const std::string::size_type anfang = pos + auf.size();
        const std::string::size_type ende = text.find(zu, anfang);
        ergebnis.push_back(text.substr(anfang, ende == std::string::npos ? std::string::npos : ende - anfang));
    }
    return ergebnis;
}

}  // namespace anmst_test

#endif
