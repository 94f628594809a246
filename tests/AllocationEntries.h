// The exported entry points the allocation tests drive, each as one call that gives its code
// and what it handed out as text. Uses allocation::Counted from AllocationInjection.h.
#ifndef VUKOXML_TESTS_ALLOCATIONENTRIES_H
#define VUKOXML_TESTS_ALLOCATIONENTRIES_H

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XPathEvaluator.h"
#include "vukoxml/XercesClient.h"
#include "vukoxml/steuerfall2xml.h"

namespace allocation {

// Brackets the entry point's call, so that the test's own allocations before and after it
// are neither counted nor failed.
class Counted {
public:
    Counted() {
        counted = 0;
        armed = true;
    }
    ~Counted() { armed = false; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
};

// What one call gave: its code and what it handed out, as text.
struct Outcome {
    long code;
    std::string output;
};

struct Entry {
    std::string name;
    std::function<Outcome()> call;
};

// How many failure points a sweep tries per entry (the environment variable overrides the
// default): a call that counts more allocations is failed at every stride-th one only.
inline long pointBudget(const char* variable, long fallback) {
    const char* text = std::getenv(variable);
    const long value = text != nullptr ? std::atol(text) : 0;
    return value > 0 ? value : fallback;
}

// A written document without the values that depend on the clock or on the count of
// tickets drawn before.
inline std::string ohneUhrzeit(const std::string& xml) {
    static const std::regex zeit("<Erstell(datum|zeit)>[0-9]*</Erstell(datum|zeit)>");
    static const std::regex ticket("<NutzdatenTicket>[^<]*</NutzdatenTicket>");
    return std::regex_replace(std::regex_replace(xml, zeit, "<Erstell$1/>"), ticket, "<NutzdatenTicket/>");
}

inline std::string headerText(VukoXMLTransferheader* th, VukoXMLNutzdatenHeader* ndh) {
    std::ostringstream out;
    out << (th != nullptr ? th->getVerfahren() + "|" + th->getDatenart() + "|" + th->getXmlVorgang() : "-") << "|"
        << (ndh != nullptr ? ndh->getNutzdatenTicket() : "-");
    return out.str();
}

inline const std::string& dokument() {
    static const std::string text = selectiontest::dokument("MorvexErklaerung", "ESt");
    return text;
}

inline Outcome readFromString() {
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    long code = 0;
    const std::string& xml = dokument();
    {
        Counted c;
        code = VukoXMLReader::readFromString(xml, &th, &ndh);
    }
    std::unique_ptr<VukoXMLTransferheader> t(th);
    std::unique_ptr<VukoXMLNutzdatenHeader> n(ndh);
    if (code != 0 && (th != nullptr || ndh != nullptr)) {
        return Outcome{0, "a header handed out with code " + std::to_string(code)};
    }
    return Outcome{code, code != 0 ? VukoXMLReader::getLastErrors() : headerText(th, ndh)};
}

inline Outcome createTransferHeaderString() {
    std::string fehlertext;
    std::string nachricht = dokument();
    boost::shared_ptr<VukoXMLTransferheader> alt;
    const std::string verfahren = "MorvexErklaerung", datenart = "ESt", ufa = "10", vorgang = "send-Auth",
                      testmerker = "700000001", hersteller = "12345", lieferant = "Lieferant", zert = "ZERT",
                      version = "9.9", ticket = "2024010112345678901";
    const Veranlagungszeitraum zeitraum("2023", "YYYY");
    long code = 0;
    {
        Counted c;
        code = VukoXMLTransferheader::createTransferHeaderString(fehlertext, nachricht, verfahren, datenart, ufa,
                                                                 vorgang, testmerker, hersteller, lieferant, zert,
                                                                 version, alt, zeitraum, ticket);
    }
    if (code != 0 && nachricht != dokument()) {
        return Outcome{0, "the text was changed with code " + std::to_string(code)};
    }
    return Outcome{code, nachricht};
}

// The adapter on one document with the reader that the input type selects.
inline Outcome adapter(const std::string& xml, vuko::xml::input_type_t typ, bool schema) {
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> a;
    VukoXMLTransferheader* kopie = nullptr;
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    long rc = 0;
    int status = 1;
    {
        Counted c;
        try {
            // Only the construction of the adapter object itself may fail with bad_alloc.
            a.reset(vuko::xml::VUkOXMLReaderAdapter::createAdapter(typ, xml));
        } catch (const std::bad_alloc&) {
            armed = false;
            return Outcome{1, ""};
        }
        rc = a->leseTransferHeader(kopie);
        if (rc == 0) {
            a->aktiviereSchemapruefung(schema);
            status = a->leseDatensaetze(liste, pruefergebnis);
        }
    }
    std::unique_ptr<VukoXMLTransferheader> k(kopie);
    if (rc != 0) {
        return Outcome{rc, kopie != nullptr ? "a header handed out with a code" : ""};
    }
    if (status < 0 || status > 3) {
        return Outcome{0, "status out of range: " + std::to_string(status)};
    }
    const std::string text = headerText(kopie, nullptr) + "|" + std::to_string(liste.size()) + "|" +
                             std::to_string(pruefergebnis.befunde().size());
    liste.clear();
    return Outcome{status, text};
}

inline Outcome checkXml(int art, const std::string& xml) {
    const std::string xsd = vuko_test::fixturePath("parsing/validator_liste.xsd");
    char* text = nullptr;
    long code = 0;
    {
        Counted c;
        code = CheckXML(art, xml.c_str(), xsd.c_str(), &text);
    }
    const std::string message = text != nullptr ? text : "";
    delete[] text;
    if (code != 0 && code != 610301200 && code != 610001222 && code != 610001863) {
        return Outcome{0, "a code outside CheckXML's set: " + std::to_string(code)};
    }
    return Outcome{code, message};
}

inline const std::string& listenDokument() {
    static const std::string text =
        "<?xml version=\"1.0\"?><Liste xmlns=\"urn:test:liste\"><Eintrag>1</Eintrag></Liste>";
    return text;
}

inline std::unique_ptr<vuko::data::VUkOErklSteuerFall> einFall() {
    auto fall = est_test::neuerFall("2006", "9198011310010", "", "", {est_test::Wert("0100", "1")});
    est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}}, {est_test::Meta("0100")},
                                {vuko::common::Formular("A", 1)});
    return fall;
}

inline Outcome steuerfall2xmlCall() {
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall = einFall();
    std::string xml;
    std::string fehler;
    const std::string vorgang = "send-Auth";
    long code = 0;
    {
        Counted c;
        code = steuerfall2xml(fall.get(), vorgang, xml, fehler);
    }
    if (code != 0 && !xml.empty()) {
        return Outcome{0, "a document with code " + std::to_string(code)};
    }
    return Outcome{code, ohneUhrzeit(xml)};
}

// A fresh writer for every run: the operation is asked once per writer.
inline Outcome writerOperation() {
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall = einFall();
    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-Auth"));
    std::string xml;
    long code = 0;
    {
        Counted c;
        code = writer->erzeugeXML(xml);
    }
    return Outcome{code, ohneUhrzeit(xml)};
}

// The evaluator's construction and one expression; its failures are the exception its
// header names.
inline Outcome xpath() {
    const std::string xml = "<a><b x=\"1\">Text</b><!-- c --><?p q?></a>";
    std::string text;
    long code = 0;
    {
        Counted c;
        std::unique_ptr<vuko::vukoxml::XPathEvaluator> evaluator;
        try {
            evaluator.reset(new vuko::vukoxml::XPathEvaluator(xml.data(), static_cast<unsigned long>(xml.size())));
        } catch (const std::exception&) {
            // The construction itself may fail (its object, the platform's start).
            armed = false;
            return Outcome{1, ""};
        }
        try {
            const std::string element = evaluator->extrahiereXPath("/a/b");
            const std::string attribute = evaluator->extrahiereXPath("//b");
            armed = false;
            text = element + "|" + attribute;
        } catch (const vuko::exception::VukoException& e) {
            code = e.getErrorcode();
            text = e.getMessage();
        }
        // Its release is part of the call.
        evaluator.reset();
    }
    if (code != 0 && code != 1 && code != 610001001) {
        return Outcome{0, "an exception other than the header's: " + std::to_string(code) + " " + text};
    }
    return Outcome{code, text};
}

// Calls the entry with its nth allocation failing; gives what escaped it ("" for nothing).
inline std::string callFailing(const Entry& entry, long n, Outcome& outcome) {
    std::string escaped;
    failAt = n;
    try {
        outcome = entry.call();
    } catch (const std::exception& e) {
        escaped = e.what();
    } catch (...) {
        escaped = "unknown exception";
    }
    armed = false;
    failAt = 0;
    return escaped;
}

// The fixture of the sweeps: loggers and stand-ins as new for every entry.
class SweepTest : public ::testing::TestWithParam<Entry> {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

inline std::string entryName(const ::testing::TestParamInfo<Entry>& p) { return p.param.name; }

// The case-kind registry, filled at its first use: a lookup either fails or finds the row.
inline Outcome fallArt() {
    std::string text;
    long code = 0;
    {
        Counted c;
        try {
            const vuko::xml::FallArt& art = vuko::xml::FallArt::createFallArt("10");
            armed = false;
            text = art.getDatenart() + "|" + art.getVerfahren() + "|" + art.getKuerzel();
        } catch (const std::exception&) {
            code = 1;
        }
    }
    return Outcome{code, text};
}

inline std::vector<Entry> entries() {
    static const std::string anmst = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    static const std::string est = vuko_test::readFixture("writers/est_dokument.xml");
    static const std::string mds = vuko_test::readFixture("readers/mds_dokument.xml");
    static const std::string nds = vuko_test::readFixture("readers/nds_v0_dokument.xml");
    static const std::string listenDatei = vuko_test::fixturePath("parsing/validator_liste_gueltig.xml");
    return {
        {"ReadFromString", readFromString},
        {"CreateTransferHeaderString", createTransferHeaderString},
        {"AdapterAnmstWithSchema", [] { return adapter(anmst, vuko::xml::INPUT_TYPE_UNBEKANNT, true); }},
        {"AdapterEstNds", [] { return adapter(est, vuko::xml::INPUT_TYPE_NDS, false); }},
        {"AdapterMds", [] { return adapter(mds, vuko::xml::INPUT_TYPE_MDS, false); }},
        {"AdapterNdsV0", [] { return adapter(nds, vuko::xml::INPUT_TYPE_NDS, false); }},
        {"CheckXMLText", [] { return checkXml(0, listenDokument()); }},
        {"CheckXMLFile", [] { return checkXml(1, listenDatei); }},
        {"Steuerfall2xml", steuerfall2xmlCall},
        {"WriterOperation", writerOperation},
        {"XPathEvaluator", xpath},
        // Last: from here on another registration holds the platform up, so every reading
        // after the first takes the parser the reading before it left kept.
        {"AdapterAnmstOnKeptParser",
         [] {
             static std::unique_ptr<vuko::vukoxml::xerces::XercesClient> plattform;
             if (!plattform) {
                 try {
                     plattform.reset(new vuko::vukoxml::xerces::XercesClient());
                 } catch (...) {
                     // A platform that does not start: the adapter answers with its code.
                 }
             }
             return adapter(anmst, vuko::xml::INPUT_TYPE_UNBEKANNT, false);
         }},
    };
}

// The entries, and what a first call fills only once in a process.
inline std::vector<Entry> coldEntries() {
    std::vector<Entry> all = entries();
    all.push_back({"FallArt", fallArt});
    return all;
}

}  // namespace allocation

#endif
