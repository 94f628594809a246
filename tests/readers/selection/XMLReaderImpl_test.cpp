#include "readers/selection/XMLReaderImpl.h"

#include <gtest/gtest.h>

#include <string>

#include "readers/selection/LeseStatus.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"

namespace {

// A reader with a static entry that records what it was given and answers as told.
struct TestLeser {
    static std::string xml;
    static VukoXMLTransferheader** headerZeiger;
    static VukoXMLTransferheader* eingang;
    static VukoXMLTransferheader* ausgang;
    static vuko_fehlercode antwort;
    static int aufrufe;
    static bool steuerzeichenGeprueft;
    static boost::shared_ptr<VukoXMLParser> geteilt;

    static vuko_fehlercode readFromString(const std::string& text, vuko::data::SteuerfallListe&,
                                          VukoXMLTransferheader** header, std::string& verfahren, std::string& datenart,
                                          PruefErgebnis&, const boost::shared_ptr<VukoXMLParser>& parser, bool geprueft,
                                          vuko::xml::KopfFortsetzung*) {
        geteilt = parser;
        ++aufrufe;
        steuerzeichenGeprueft = geprueft;
        xml = text;
        headerZeiger = header;
        eingang = *header;
        *header = ausgang;
        verfahren = "gesetzt";
        datenart = "gesetzt";
        VukoXMLReader::setLastErrors("Fehler des Testlesers");
        return antwort;
    }
};
std::string TestLeser::xml;
VukoXMLTransferheader** TestLeser::headerZeiger = nullptr;
VukoXMLTransferheader* TestLeser::eingang = nullptr;
VukoXMLTransferheader* TestLeser::ausgang = nullptr;
vuko_fehlercode TestLeser::antwort = static_cast<vuko_fehlercode>(0);
int TestLeser::aufrufe = 0;
bool TestLeser::steuerzeichenGeprueft = false;
boost::shared_ptr<VukoXMLParser> TestLeser::geteilt;

// Only for its address: the header pointers are compared, never used.
VukoXMLTransferheader* zeiger(int n) {
    return reinterpret_cast<VukoXMLTransferheader*>(static_cast<uintptr_t>(n * 16));
}

TEST(XMLReaderImpl, ZustaendigkeitIstExaktOderUnbekannt) {
    struct Fall {
        const char* gespeichert;
        const char* gefragt;
        bool zustaendig;
    };
    const Fall faelle[] = {
        {"MorvexAnmeldung", "MorvexAnmeldung", true},
        {"MorvexAnmeldung", "morvexanmeldung", false},
        {"MorvexAnmeldung", "MorvexErklaerung", false},
        {"MorvexAnmeldung", "", false},
        {"UNBEKANNT", "", true},
        {"UNBEKANNT", "MorvexErklaerung", true},
        {"UNBEKANNT", "irgendwas", true},
        {"unbekannt", "x", false},
    };
    for (const Fall& f : faelle) {
        vuko::xml::XMLReaderImpl<TestLeser> k(f.gespeichert);
        EXPECT_EQ(f.zustaendig, k.istZustaendig(f.gefragt)) << f.gespeichert << " / " << f.gefragt;
    }
}

TEST(XMLReaderImpl, ReichtTextUndHeaderzeigerWeiterUndGibtDasErgebnisUnveraendert) {
    vuko::standin::resetAll();
    vuko::xml::XMLReaderImpl<TestLeser> k("MorvexAnmeldung");
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    VukoXMLTransferheader* header = zeiger(1);
    TestLeser::ausgang = zeiger(2);
    TestLeser::antwort = VUKO_IO_READER_FORMALE_FEHLER;
    k.aktiviereSchemapruefung(true);  // ignored by this kind
    EXPECT_EQ(VUKO_IO_READER_FORMALE_FEHLER, k.leseSteuerfaelle("<dokument/>", liste, header, pruefergebnis, false));
    EXPECT_EQ(1, TestLeser::aufrufe);
    EXPECT_EQ("<dokument/>", TestLeser::xml);
    EXPECT_EQ(&header, TestLeser::headerZeiger);
    EXPECT_EQ(zeiger(1), TestLeser::eingang);
    EXPECT_EQ(zeiger(2), header);
    // The failure text is the process-wide last-errors text.
    EXPECT_EQ("Fehler des Testlesers", k.getFehlertext());
    VukoXMLReader::setLastErrors("anderer Text");
    EXPECT_EQ("anderer Text", k.getFehlertext());
    EXPECT_EQ(&VukoXMLReader::getLastErrors(), &k.getFehlertext());
    // Without a parser given the reader makes its own.
    EXPECT_FALSE(TestLeser::geteilt);
}

TEST(XMLReaderImpl, ReichtDenGeteiltenParserWeiter) {
    vuko::standin::resetAll();
    const boost::shared_ptr<VukoXMLParser> parser(new VukoXMLParser());
    vuko::xml::XMLReaderImpl<TestLeser> k("MorvexAnmeldung", parser);
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    VukoXMLTransferheader* header = nullptr;
    TestLeser::ausgang = nullptr;
    k.leseSteuerfaelle("<dokument/>", liste, header, pruefergebnis, false);
    EXPECT_EQ(parser, TestLeser::geteilt);
    TestLeser::geteilt.reset();
}

// Whether the caller screened the text for control characters reaches the reader as given.
TEST(XMLReaderImpl, ReichtDieSteuerzeichenpruefungDesAufrufersWeiter) {
    vuko::xml::XMLReaderImpl<TestLeser> k("MorvexAnmeldung");
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    for (const bool geprueft : {true, false}) {
        VukoXMLTransferheader* header = nullptr;
        TestLeser::ausgang = nullptr;
        TestLeser::antwort = static_cast<vuko_fehlercode>(0);
        k.leseSteuerfaelle("<dokument/>", liste, header, pruefergebnis, geprueft);
        EXPECT_EQ(geprueft, TestLeser::steuerzeichenGeprueft);
    }
}

TEST(XMLReaderImpl, SchnittstelleIgnoriertDenSchalterOhneEigeneFassung) {
    struct Minimal : vuko::xml::XMLReader {
        bool istZustaendig(const std::string&) override { return false; }
        vuko_fehlercode leseSteuerfaelle(const std::string&, vuko::data::SteuerfallListe&, VukoXMLTransferheader*&,
                                         PruefErgebnis&, bool) override {
            return static_cast<vuko_fehlercode>(0);
        }
        const std::string& getFehlertext() const override { return text; }
        std::string text;
    };
    Minimal m;
    vuko::xml::XMLReader& schnittstelle = m;
    schnittstelle.aktiviereSchemapruefung(true);
    schnittstelle.aktiviereSchemapruefung(false);
    EXPECT_EQ("", schnittstelle.getFehlertext());
}

TEST(LeseStatus, CodeZuStatusUndWeiter) {
    struct Fall {
        long code;
        int status;
        bool weiter;
    };
    const Fall faelle[] = {
        {0, 0, false},        {610301006, 1, false}, {610301200, 2, false}, {610301107, 3, false},
        {610301104, 1, true}, {610301001, 1, false}, {610301108, 1, false}, {610301014, 1, false},
        {1, 1, false},        {-1, 1, false},
    };
    for (const Fall& f : faelle) {
        bool weiter = !f.weiter;
        EXPECT_EQ(f.status, vuko::xml::leseStatus(static_cast<vuko_fehlercode>(f.code), weiter)) << f.code;
        EXPECT_EQ(f.weiter, weiter) << f.code;
    }
}

}  // namespace
