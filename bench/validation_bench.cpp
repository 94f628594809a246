// Schema validation through the library beside a bare validating Xerces parse with the
// grammar loaded once and cached: the validator on documents of 1,000 / 10,000 fields, and
// CheckXML on 1,000 small documents against one schema (whatever the validator code
// keeps across calls is measured as it is).
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "SideBySide.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/VukoXmlValidator.h"
#include "vukoxml/XercesClient.h"

namespace {

// The schema has no target namespace, which fits both setNoNamespaceSchema and the unprefixed
// elements of dokument(). Feld has no minOccurs and so must occur at least once: a document of 0
// fields would not validate.
const char* const SCHEMA =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" elementFormDefault=\"qualified\">\n"
    "  <xs:element name=\"Liste\"><xs:complexType><xs:sequence>\n"
    "    <xs:element name=\"Feld\" maxOccurs=\"unbounded\"><xs:complexType>\n"
    "      <xs:attribute name=\"nr\" type=\"xs:positiveInteger\" use=\"required\"/>\n"
    "      <xs:attribute name=\"wert\" use=\"required\"><xs:simpleType><xs:restriction base=\"xs:string\">\n"
    "        <xs:maxLength value=\"64\"/></xs:restriction></xs:simpleType></xs:attribute>\n"
    "    </xs:complexType></xs:element>\n"
    "  </xs:sequence></xs:complexType></xs:element>\n"
    "</xs:schema>\n";

// The octal escapes are single ISO-8859-15 bytes, u umlaut and the euro sign, so the declaration
// must keep naming that encoding. For i = 0 the field gets nr 1000 and a value of 14 characters;
// for i = 9999 the value has 17, well under the schema's maxLength of 64.
std::string dokument(int felder) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<Liste>";
    for (int i = 0; i < felder; ++i) {
        xml += "<Feld nr=\"" + std::to_string(1000 + i) + "\" wert=\"Betrag f\374r " + std::to_string(i) + " \244\"/>";
    }
    return xml + "</Liste>\n";
}

// Writes the schema at the first call and returns the same path afterwards. The process id in the
// name keeps two benches running at once from sharing a file.
const std::string& schemaDatei() {
    static std::string pfad;
    if (pfad.empty()) {
        pfad = "/tmp/validation_bench_" + std::to_string(getpid()) + ".xsd";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed out.
        std::ofstream(pfad) << SCHEMA;
    }
    return pfad;
}

// A validating reader with the grammar loaded once and used from the cache for every parse.
class BareValidation {
public:
    BareValidation() : reader(xercesc::XMLReaderFactory::createXMLReader()) {
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
        reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, true);
        reader->setFeature(xercesc::XMLUni::fgXercesSchema, true);
        // With dynamic validation off, a document is checked even if it names no grammar itself,
        // which is the case for those of dokument().
        reader->setFeature(xercesc::XMLUni::fgXercesDynamic, false);
        reader->setFeature(xercesc::XMLUni::fgXercesUseCachedGrammarInParse, true);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        const std::string datei = schemaDatei();
        // Widens byte by byte, which is right because the path holds ASCII characters only.
        const std::u16string pfad(datei.begin(), datei.end());
        // The last argument puts the grammar into the reader's cache. Together with
        // fgXercesUseCachedGrammarInParse this is where the parses find it, since the documents
        // carry no schema location.
        reader->loadGrammar(pfad.c_str(), xercesc::Grammar::SchemaGrammarType, true);
    }
    void pruefe(const std::string& xml) {
        xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "bench");
        reader->parse(input);
        // DefaultHandler ignores validation errors without a word, so the count is the one sign of
        // them. Ending the process keeps a time for failed validation out of the results.
        if (reader->getErrorCount() != 0) {
            std::fprintf(stderr, "bare validation: %lu errors\n", static_cast<unsigned long>(reader->getErrorCount()));
            std::exit(1);
        }
    }

private:
    // Declared before the reader, which keeps a plain pointer to it: members are destroyed in
    // reverse order, so the handler outlives the reader.
    xercesc::DefaultHandler handler;
    std::unique_ptr<xercesc::SAX2XMLReader> reader;
};

// What the two sides of a pair share. The callbacks hold it through a shared_ptr, so it lives on
// after paar() returns. validator stays null in the CheckXML pairs.
struct Eingabe {
    std::vector<std::string> dokumente;
    std::unique_ptr<VukoXmlValidator> validator;
    std::unique_ptr<BareValidation> bare;
};

// groesse is only the reported size; the work follows from dokumente times felder. The caller
// keeps them in step: 1 document of n fields for the validator, 1,000 documents of 10 fields for
// CheckXML.
void paar(const std::string& gruppe, long groesse, const std::string& bibliothek, int dokumente, int felder,
          bool checkXml) {
    std::shared_ptr<Eingabe> e(new Eingabe());
    sidebyside::Pair p;
    p.group = gruppe;
    p.size = groesse;
    p.library = bibliothek;
    p.baseline = "Xerces cached grammar";
    p.prepare = [e, dokumente, felder, checkXml] {
        for (int i = 0; i < dokumente; ++i) e->dokumente.push_back(dokument(felder));
        if (!checkXml) {
            e->validator.reset(new VukoXmlValidator());
            e->validator->setNoNamespaceSchema(schemaDatei());
        }
        e->bare.reset(new BareValidation());
    };
    if (checkXml) {
        p.runLibrary = [e] {
            for (const std::string& xml : e->dokumente) {
                char* fehler = nullptr;
                // Mode 0 hands over the document as text. A message array comes back after success
                // too, holding just the NUL, so it is released for each document and before the
                // result is looked at.
                const int rc = CheckXML(0, xml.c_str(), schemaDatei().c_str(), &fehler);
                delete[] fehler;
                if (rc != 0) {
                    std::fprintf(stderr, "CheckXML: %d\n", rc);
                    std::exit(1);
                }
            }
        };
    } else {
        p.runLibrary = [e] {
            for (const std::string& xml : e->dokumente) {
                if (e->validator->checkXMLFromString(xml, "bench") != 0) {
                    std::fprintf(stderr, "validator: errors\n");
                    std::exit(1);
                }
            }
        };
    }
    // With a logger present, CheckXML writes five protocol lines for a valid document, which is
    // 5,000 in a run over 1,000 documents. They are cleared after the library's run so that they
    // do not build up.
    p.afterLibrary = [] { vuko::standin::clearLogRecords(); };
    p.runBaseline = [e] {
        for (const std::string& xml : e->dokumente) e->bare->pruefe(xml);
    };
    sidebyside::add(p);
}

}  // namespace

int main(int argc, char** argv) {
    // The platform must be up before any pair is prepared, because BareValidation creates a Xerces
    // reader.
    vuko::vukoxml::xerces::XercesClient plattform;
    vuko::standin::resetLoggers();
    for (long n : {1000L, 10000L}) {
        paar("validator (fields)", n, "VukoXmlValidator", 1, static_cast<int>(n), false);
    }
    paar("CheckXML 1 KB docs (count)", 1000, "CheckXML", 1000, 10, true);
    const int rc = sidebyside::main(argc, argv, "validation_bench");
    // The schema is read through its path while the pairs run, so the file goes only after the
    // runs are over. The exit code is held in rc until then.
    std::remove(schemaDatei().c_str());
    return rc;
}
