#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using est_test::Meta;
using est_test::Wert;

// Where a value stands in the document: form name, running number, Untersachbereich, field
// number, index and value.
using Stelle = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;

std::string zweistellig(int zahl) { return (zahl < 10 ? "0" : "") + std::to_string(zahl); }

// Every Feld of a written document with the place it stands in.
std::multiset<Stelle> felderIm(const std::string& xml) {
    std::multiset<Stelle> stellen;
    const std::string fehler = vuko_test::parseErrors(xml, [&stellen](const xercesc::DOMDocument& doc) {
        const xercesc::DOMNodeList* felder = doc.getElementsByTagNameNS(u"*", u"Feld");
        for (XMLSize_t i = 0; i < felder->getLength(); ++i) {
            const auto* feld = static_cast<const xercesc::DOMElement*>(felder->item(i));
            const auto* vordruck = static_cast<const xercesc::DOMElement*>(feld->getParentNode());
            std::string usb = "0";
            for (const xercesc::DOMNode* k = feld->getFirstChild(); k != nullptr; k = k->getNextSibling()) {
                const auto* kz = static_cast<const xercesc::DOMElement*>(k);
                if (kz->hasAttribute(u"usb")) usb = est_test::attribut(kz, u"usb");
            }
            stellen.insert(Stelle(est_test::attribut(vordruck, u"name"), est_test::attribut(vordruck, u"lfdNr"), usb,
                                  est_test::attribut(feld, u"nr"), est_test::attribut(feld, u"index"),
                                  est_test::attribut(feld, u"wert")));
        }
    });
    EXPECT_EQ(fehler, "");
    return stellen;
}

// A random income-tax case: fields of forms A to D with random running numbers,
// Untersachbereiche and indexes, a form order that may lack a form and highest running
// numbers that may lie below a value's. Tells whether every value has a place.
struct ZufallsFall {
    std::vector<Wert> werte;
    std::vector<std::string> reihenfolge;
    std::map<std::string, int> hoechste;

    explicit ZufallsFall(std::mt19937& zufall) {
        const std::vector<std::string> namen = {"A", "B", "C", "D"};
        for (const std::string& n : namen) {
            if (zufall() % 5 != 0) reihenfolge.push_back(n);
            hoechste[n] = static_cast<int>(zufall() % 4) + 1;
        }
        if (reihenfolge.empty()) reihenfolge.push_back("A");
        std::set<std::tuple<std::string, int, int, int>> schluessel;
        const int anzahl = static_cast<int>(zufall() % 8) + 1;
        std::string vorherigerName;
        int vorherigeNr = -1;
        for (int i = 0; i < anzahl; ++i) {
            const std::string name = namen[zufall() % namen.size()];
            const std::string kennung = name + std::to_string(zufall() % 3 + 1);
            const int lfdNr = zufall() % 10 == 0 ? 0 : static_cast<int>(zufall() % 4) + 1;
            const int mzi = static_cast<int>(zufall() % 2) + 1;
            const int usbWahl[] = {0, 0, 0, 1, 3};
            const int usb = usbWahl[zufall() % 5];
            if (!schluessel.insert(std::make_tuple(kennung, lfdNr, mzi, usb)).second) continue;
            std::string wert = "w";
            for (unsigned z = zufall() % 6; z > 0; --z) wert += static_cast<char>('a' + zufall() % 26);
            const bool neu = i > 0 && (name != vorherigerName || lfdNr != vorherigeNr);
            werte.push_back(Wert(kennung, wert, lfdNr, mzi, usb, neu));
            vorherigerName = name;
            vorherigeNr = lfdNr;
        }
    }

    bool allesHatPlatz() const {
        for (const Wert& w : werte) {
            const std::string name = w.kennung.substr(0, 1);
            bool inReihenfolge = false;
            for (const std::string& r : reihenfolge) inReihenfolge = inReihenfolge || r == name;
            if (!inReihenfolge || w.lfdNr < 1 || w.lfdNr > hoechste.at(name)) return false;
        }
        return true;
    }

    std::unique_ptr<vuko::data::VUkOErklSteuerFall> anlegen() const {
        auto fall = est_test::neuerFall("2006", "9198011310010", "", "", werte);
        for (const auto& h : hoechste) vuko::standin::setHoechsteLaufendeNr(*fall, h.first, h.second);
        std::vector<std::pair<std::string, vuko::common::Formular>> formulare;
        std::vector<Meta> metas;
        for (const Wert& w : werte) {
            formulare.push_back({w.kennung, vuko::common::Formular(w.kennung.substr(0, 1), 1)});
            metas.push_back(Meta(w.kennung));
        }
        std::vector<vuko::common::Formular> order;
        for (const std::string& r : reihenfolge) order.push_back(vuko::common::Formular(r, 1));
        est_test::registriereDienst(formulare, metas, order);
        return fall;
    }

    // Every value of the case stands in the document under its own form, number and index.
    void pruefeVollstaendig(const std::string& xml) const {
        const std::multiset<Stelle> stellen = felderIm(xml);
        for (const Wert& w : werte) {
            const Stelle stelle(w.kennung.substr(0, 1), std::to_string(w.lfdNr), std::to_string(w.usb), w.kennung,
                                zweistellig(w.mzi), w.wert);
            EXPECT_GE(stellen.count(stelle), 1u) << w.kennung << " lfdNr " << w.lfdNr << " usb " << w.usb;
        }
    }
};

class Vollstaendigkeit : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_F(Vollstaendigkeit, EveryValueIsInTheDocumentOrTheResultIsAFailure) {
    std::mt19937 zufall(20270105);
    int geschrieben = 0;
    int abgewiesen = 0;
    for (int runde = 0; runde < 300; ++runde) {
        SCOPED_TRACE("Runde " + std::to_string(runde));
        const ZufallsFall beschreibung(zufall);
        if (beschreibung.werte.empty()) continue;
        const auto fall = beschreibung.anlegen();
        const bool platz = beschreibung.allesHatPlatz();

        std::string xml;
        std::string fehler;
        const int ergebnis = steuerfall2xml(fall.get(), "send-NoSig", xml, fehler);
        if (ergebnis == 0) {
            EXPECT_TRUE(platz) << "written although a value has no place";
            beschreibung.pruefeVollstaendig(xml);
            ++geschrieben;
        } else {
            EXPECT_FALSE(platz) << fehler;
            EXPECT_NE(fehler.find(" wird nicht geschrieben ("), std::string::npos) << fehler;
            EXPECT_EQ(xml, "");
            ++abgewiesen;
        }

        // The writer interface gives the same verdict.
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        ASSERT_NE(writer, nullptr);
        std::string text = "vorher";
        const int code = writer->erzeugeXML(text);
        if (platz) {
            EXPECT_EQ(code, 0);
            beschreibung.pruefeVollstaendig(text);
        } else {
            EXPECT_EQ(code, VUKO_XML_FEHLER);
            EXPECT_EQ(text, "vorher");
        }
    }
    // Both outcomes were reached.
    EXPECT_GT(geschrieben, 0);
    EXPECT_GT(abgewiesen, 0);
}

}  // namespace
