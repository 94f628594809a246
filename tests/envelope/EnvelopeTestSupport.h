#ifndef VUKO_TESTS_ENVELOPE_ENVELOPETESTSUPPORT_H
#define VUKO_TESTS_ENVELOPE_ENVELOPETESTSUPPORT_H

// Helpers shared by the envelope tests: stand-in cases, serialising single elements and
// parsing written text back.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "support/ParseBack.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoxml/VukoXML.h"

namespace envelope_test {

// The element serialised alone, without declaration.
inline std::string text(xercesc::DOMElement* element, const std::string& encoding = "ISO-8859-15") {
    return VukoXML::erzeugeXMLFromDOMElement(element, encoding, false);
}

// 0 for well-formed text, otherwise the number of complaints of the parse-back check.
inline int parseFehler(const std::string& xml) { return vuko_test::parseErrorCount(xml); }

// The same for an element written without declaration in the given encoding.
inline int parseFehlerElement(const std::string& element, const std::string& encoding = "ISO-8859-15") {
    return parseFehler("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + element);
}

// The element serialised alone, after checking that the text parses back as well-formed.
inline std::string geprueft(xercesc::DOMElement* element, const std::string& encoding = "ISO-8859-15") {
    const std::string t = text(element, encoding);
    EXPECT_EQ(0, parseFehlerElement(t, encoding)) << t;
    return t;
}

// A whole document's text, after checking that it parses back as well-formed.
inline std::string geprueftesDokument(const std::string& xml) {
    EXPECT_EQ(0, parseFehler(xml)) << xml;
    return xml;
}

// A stand-in advance return of the given case kind and period with its header facts.
inline std::unique_ptr<vuko::data::anmst::VUkOAnmeldeSteuerFall> erzeugeFall(const char* unterfallart,
                                                                             const Veranlagungszeitraum& zeitraum,
                                                                             const std::string& testmerker,
                                                                             const std::string& herstellerId,
                                                                             long finanzamt) {
    const SteuerFallId id(SteuerId(SteuerNummer("9198012345678"), "", ""), Unterfallart(unterfallart), zeitraum);
    std::unique_ptr<vuko::data::anmst::VUkOAnmeldeSteuerFall> fall(new vuko::data::anmst::VUkOAnmeldeSteuerFall(id));
    fall->setTestmerker(testmerker);
    fall->setHerstellerId(herstellerId);
    fall->setFinanzamtsnummer(finanzamt);
    return fall;
}

}  // namespace envelope_test

#endif
