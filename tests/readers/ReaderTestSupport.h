#ifndef VUKOXML_TESTS_READERS_READERTESTSUPPORT_H
#define VUKOXML_TESTS_READERS_READERTESTSUPPORT_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLReader.h"

// A reader whose document a test sets, with its walk state and parser in reach.
class TestReader : public VukoXMLReader {
public:
    TestReader() {}
    TestReader(const TestReader& other) : VukoXMLReader(other) {}

    void setzeDokument(const std::string& xml) {
        parser.reset(new VukoXMLParser());
        moreToRead = false;
        parser->setDocument(xml, "test");
    }
    // Starts the walk and advances until the element with this qualified name opens.
    void geheZu(const std::string& qname) {
        if (!moreToRead) {
            startParse();
        }
        while (moreToRead && !(parser->hasNewElement() && getCurrentElementName() == qname)) {
            parseNext();
        }
    }
    bool mehr() const { return moreToRead; }
    void setMehr(bool wert) { moreToRead = wert; }
    VukoXMLParser& p() { return *parser; }
    boost::shared_ptr<VukoXMLParser> parserZeiger() const { return parser; }
    int eigeneFehler() const { return errorCount; }
    const std::string& eigenerFehlertext() const { return errorText; }
};

#endif
