// Transfer-header factories, copies, release, the test-marker constant and the facts the
// common implementation keeps.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envelope/EnvelopeTestSupport.h"
#include "envelope/VukoXMLTransferHeaderV8.h"
#include "envelope/VukoXMLTransferHeaderV8_0.h"
#include "envelope/VukoXMLTransferheaderImpl.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/Adresse.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;

// Deleter that hands the header to the library's own release function instead of calling delete.
// With it, HeaderPtr frees a factory result at the end of its scope even when an ASSERT leaves the
// test early. unique_ptr skips the deleter for a null pointer.
struct HeaderLoeschen {
    void operator()(VukoXMLTransferheader* header) const { VukoXMLTransferheader::release(header); }
};
using HeaderPtr = std::unique_ptr<VukoXMLTransferheader, HeaderLoeschen>;

std::string headerText(const VukoXMLTransferheader& header) {
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    return envelope_test::geprueft(header.toDom(doc.get()));
}

// Collects the texts of one logger category in the order logRecordsOf yields them. The level is
// not looked at here, so the tests that compare the whole list also notice an extra, missing or
// reordered line.
std::vector<std::string> debugTexte(const std::string& kategorie) {
    std::vector<std::string> texte;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf(kategorie)) {
        texte.push_back(r.text);
    }
    return texte;
}

// The failure of a call, as code and message of the library's exception.
template <typename F>
std::pair<int, std::string> fehlerVon(F f) {
    // A call that does not throw yields code 0 and a text of its own, so a missing exception shows
    // up as a plain mismatch against the expected code. Exceptions of other types pass through and
    // fail the test in GoogleTest.
    try {
        f();
    } catch (const ::VukoException& e) {
        return {e.getCode(), e.toString()};
    }
    return {0, "keine Ausnahme"};
}

// Builds a header from fixed values, leaving just version and Vorgang to the caller. Both may be
// invalid on purpose: the factory then throws before a HeaderPtr exists, and the exception reaches
// the caller, usually fehlerVon.
HeaderPtr wertHeader(int version, const std::string& vorgang = "send-NoSig") {
    return HeaderPtr(VukoXMLTransferheader::createTransferHeader(
        version, "MorvexErklaerung", "ESt", "700000004", "2.0", "Lieferant", vuko::xml::Hersteller("P", "V", "74931"),
        vorgang, Veranlagungszeitraum("2011", "YYYY"), Unterfallart("10")));
}

// A version-8 class that reports another version.
class FalscheVersionV8 : public VukoXMLTransferHeaderV8 {
public:
    // The version is free to choose so that copyTransferHeader can be given a known number that
    // does not fit the class (7) as well as an unknown one (9).
    explicit FalscheVersionV8(int v) : version(v) {}
    int getVersion() const override { return version; }

private:
    int version;
};

// The opposite mismatch: the class the factories create for version 7, here claiming to be version
// 8.
class FalscheVersionV7 : public VukoXMLTransferHeaderV8_0 {
public:
    int getVersion() const override { return 8; }
};

class TransferheaderTest : public ::testing::Test {
protected:
    // Loggers are reached through static calls, so debug switched on or records written by one
    // test would otherwise carry over into the next. The tests that compare complete trace lists
    // depend on this reset.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(TransferheaderTest, TestmerkerNichtGesetztIstEinObjekt) {
    EXPECT_EQ("###TESTMERKER_NICHT_GESETZT###", VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT());
    // Comparing the addresses of two calls shows that the function returns a reference to one
    // lasting string, not a new object for each call. Callers may therefore keep the reference.
    EXPECT_EQ(&VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT(), &VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT());
}

TEST_F(TransferheaderTest, AusSteuerfallVersion8) {
    const auto fall =
        envelope_test::erzeugeFall("57", Veranlagungszeitraum("201107", "YYYYZZ"), "700000004", "74931", 9198);
    // The overload without a version argument has to choose version 8 by itself.
    const HeaderPtr header(VukoXMLTransferheader::createTransferHeader(fall.get(), "send-NoSig"));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8*>(header.get()));
    EXPECT_EQ(8, header->getVersion());
    // Verfahren and Datenart are not passed in; they follow from the Unterfallart of the case. 57
    // gives MorvexAnmeldung and UStVA, while 10 in the next test gives MorvexErklaerung and ESt.
    EXPECT_EQ("MorvexAnmeldung", header->getVerfahren());
    EXPECT_EQ("UStVA", header->getDatenart());
    EXPECT_EQ("send-NoSig", header->getXmlVorgang());
    EXPECT_EQ("700000004", header->getTestmerker());
    // The case supplies no client version and no supplier, so the factory fills in fixed defaults.
    // Of the Hersteller data just the ID is known; product name and version stay empty.
    EXPECT_EQ("VERSIONCLIENT_NICHT_ANGEGEBEN", header->getVersionClient());
    EXPECT_EQ("Powered by VUkO", header->getDatenlieferant());
    EXPECT_EQ("", header->getHersteller().produktName);
    EXPECT_EQ("", header->getHersteller().produktVersion);
    EXPECT_EQ("74931", header->getHerstellerId());
    // The mask YYYYZZ splits 201107 into the year 2011 and the period 07, which is held as the
    // number 7.
    EXPECT_EQ(2011, header->getVeranlagungsjahr().jahr);
    EXPECT_EQ(7, header->getVeranlagungsjahr().zeitraum);
    EXPECT_EQ(57, header->getUfa().code);
    EXPECT_EQ("57", header->getUfa().text);
    // Facts that a case does not deliver have to read as empty strings.
    EXPECT_EQ("", header->getTransferTicket());
    EXPECT_EQ("", header->getTransportschluessel());
    EXPECT_EQ("", header->getEingangsdatum());
    EXPECT_EQ("", header->getEmpfaenger());
    EXPECT_EQ("", header->getTaxonomieVersion());
    const std::string text = headerText(*header);
    // The placeholder for a missing client version is visible through the getter but must not
    // reach the XML, where the whole element is left out.
    EXPECT_EQ(std::string::npos, text.find("VersionClient"));
}

TEST_F(TransferheaderTest, AusSteuerfallVersion7OhneTicket) {
    const auto fall = envelope_test::erzeugeFall("10", Veranlagungszeitraum("2011", "YYYY"), "000000000", "74931", 0);
    const HeaderPtr header(VukoXMLTransferheader::createTransferHeader(7, fall.get(), "send-Auth"));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8_0*>(header.get()));
    // The setter accepts a ticket on a version 7 header, yet the element must not appear in the
    // XML. Without this call the search below would prove nothing, as there would be no ticket to
    // leave out.
    header->setTransferTicket("1234567890123456789");
    EXPECT_EQ(7, header->getVersion());
    EXPECT_EQ("MorvexErklaerung", header->getVerfahren());
    EXPECT_EQ("ESt", header->getDatenart());
    EXPECT_EQ(std::string::npos, headerText(*header).find("TransferTicket"));
}

TEST_F(TransferheaderTest, AusSteuerfallSpuren) {
    // Has to come before the factory call, because the traces are written while the header is
    // being built.
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader"), true);
    const auto fall =
        envelope_test::erzeugeFall("57", Veranlagungszeitraum("201107", "YYYYZZ"), "700000004", "74931", 9198);
    const HeaderPtr header(VukoXMLTransferheader::createTransferHeader(fall.get(), "export"));
    // The case factory traces its own four facts first and then a bare "createTransferHeader". The
    // six lines after that are the ones the value factory writes, so the first four facts appear
    // twice, with different prefixes.
    const std::vector<std::string> erwartet = {
        "enter VukoXMLTransferheader::createTransferHeader(\t\tint version,\t\tVUkOSteuerFallBase_ptr steuerfall,"
        "\t\tstd::string p_xmlVorgang)",
        "Fallart wird erzeugt. ufa: 57",
        "createTransferHeader(Steuerfall) Verfahren: MorvexAnmeldung",
        "createTransferHeader(Steuerfall) Datenart: UStVA",
        "createTransferHeader(Steuerfall) Testmerker: 700000004",
        "createTransferHeader(Steuerfall) Vorgang: export",
        "createTransferHeader",
        "createTransferHeader Verfahren: MorvexAnmeldung",
        "createTransferHeader Datenart: UStVA",
        "createTransferHeader Testmerker: 700000004",
        "createTransferHeader VersionClient: VERSIONCLIENT_NICHT_ANGEGEBEN",
        "createTransferHeader Datenlieferant: Powered by VUkO",
        "createTransferHeader Vorgang: export"};
    EXPECT_EQ(erwartet, debugTexte("vuko.xml.vukoxmltransferheader"));
    // The traces show the Vorgang as passed, "export", whereas the finished header reports
    // "send-NoSig". The replacement therefore does not show in the log, and a maintainer comparing
    // the two should expect the difference.
    EXPECT_EQ("send-NoSig", header->getXmlVorgang());
}

TEST_F(TransferheaderTest, AusWertenMitText) {
    const HeaderPtr v8(wertHeader(8));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8*>(v8.get()));
    EXPECT_EQ("Lieferant", v8->getDatenlieferant());
    // The text form stores the supplier inside an address object. isEmpty still answers true
    // afterwards, so the free text does not count as address data.
    EXPECT_EQ("Lieferant", v8->getDatenlieferantAdresse().datenlieferant);
    EXPECT_TRUE(v8->getDatenlieferantAdresse().isEmpty());
    EXPECT_EQ("P", v8->getHersteller().produktName);
    EXPECT_EQ("V", v8->getHersteller().produktVersion);
    EXPECT_EQ("2.0", v8->getVersionClient());

    const HeaderPtr v7(wertHeader(7));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8_0*>(v7.get()));

    // Same values without a version argument: this overload also has to default to version 8.
    const HeaderPtr standard(VukoXMLTransferheader::createTransferHeader(
        "MorvexErklaerung", "ESt", "700000004", "2.0", "Lieferant", vuko::xml::Hersteller("P", "V", "74931"),
        "send-NoSig", Veranlagungszeitraum("2011", "YYYY"), Unterfallart("10")));
    EXPECT_EQ(8, standard->getVersion());
}

TEST_F(TransferheaderTest, AusWertenMitAdresse) {
    vuko::xml::Adresse adresse;
    adresse.datenlieferant = "Lieferant aus Adresse";
    adresse.ort = "Musterstadt";
    const HeaderPtr header(VukoXMLTransferheader::createTransferHeader(
        "MorvexErklaerung", "ESt", "700000004", "2.0", adresse, vuko::xml::Hersteller("P", "V", "74931"), "send-Auth",
        Veranlagungszeitraum("2011", "YYYY"), Unterfallart("10")));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8*>(header.get()));
    // The address form takes no separate supplier text; getDatenlieferant reads it from the
    // datenlieferant member of the given address.
    EXPECT_EQ("Lieferant aus Adresse", header->getDatenlieferant());
    EXPECT_EQ("Musterstadt", header->getDatenlieferantAdresse().ort);
    // The header holds a copy of its own.
    EXPECT_NE(&adresse, &header->getDatenlieferantAdresse());
    // Changing the caller's object after the call proves that the copy is independent in content,
    // not just located elsewhere.
    adresse.ort = "Anderswo";
    EXPECT_EQ("Musterstadt", header->getDatenlieferantAdresse().ort);

    const HeaderPtr v7(VukoXMLTransferheader::createTransferHeader(
        7, "MorvexErklaerung", "ESt", "700000004", "2.0", adresse, vuko::xml::Hersteller("P", "V", "74931"),
        "send-Auth", Veranlagungszeitraum("2011", "YYYY"), Unterfallart("10")));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8_0*>(v7.get()));
}

TEST_F(TransferheaderTest, DatenlieferantTextGetauscht) {
    HeaderPtr quelle(wertHeader(8));
    const HeaderPtr kopie(VukoXMLTransferheader::copyTransferHeader(quelle.get()));
    // The pointer is kept to tell an exchange of the text inside the held address from a
    // replacement of the whole address object.
    const vuko::xml::Adresse* vorher = &kopie->getDatenlieferantAdresse();
    std::string text = "Anderer Lieferant";
    // The cast relies on factory headers deriving from VukoXMLTransferheaderImpl. The call swaps:
    // the header takes "Anderer Lieferant", and the caller's string comes back holding the former
    // "Lieferant".
    static_cast<VukoXMLTransferheaderImpl&>(*kopie).tauscheDatenlieferantText(text);
    EXPECT_EQ("Lieferant", text);
    EXPECT_EQ("Anderer Lieferant", kopie->getDatenlieferant());
    EXPECT_EQ(vorher, &kopie->getDatenlieferantAdresse());
    // The copy owns its own address, so the swap must not show in the source.
    EXPECT_EQ("Lieferant", quelle->getDatenlieferant());
}

TEST_F(TransferheaderTest, KopieStattQuelleGleichtDerKopie) {
    for (int version : {7, 8}) {
        SCOPED_TRACE(version);
        HeaderPtr quelle(wertHeader(version, "send-Auth"));
        quelle->setTransferTicket("1234567890123456789");
        // The ordinary copy has to be made first. kopieStattQuelle takes the free text away from
        // its source, so a copy made afterwards would have an empty supplier and the two XML texts
        // would differ.
        const HeaderPtr kopie(VukoXMLTransferheader::copyTransferHeader(quelle.get()));
        const HeaderPtr stattQuelle(VukoXMLTransferheaderImpl::kopieStattQuelle(*quelle));
        EXPECT_EQ(kopie->getVersion(), stattQuelle->getVersion());
        EXPECT_EQ(headerText(*kopie), headerText(*stattQuelle));
        EXPECT_EQ("Lieferant", stattQuelle->getDatenlieferant());
        // Although the text comes from the source, the address object itself is a separate one, so
        // each header can be released on its own.
        EXPECT_NE(&quelle->getDatenlieferantAdresse(), &stattQuelle->getDatenlieferantAdresse());
        // The source is left without the free text.
        EXPECT_EQ("", quelle->getDatenlieferant());
    }
}

TEST_F(TransferheaderTest, SpurenDerWertfabriken) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader"), true);
    // The returned header is a temporary and is released at the end of this statement; just its
    // traces matter. The value factory writes six lines, without the opening lines of the case
    // factory.
    wertHeader(8);
    EXPECT_EQ((std::vector<std::string>{
                  "createTransferHeader Verfahren: MorvexErklaerung", "createTransferHeader Datenart: ESt",
                  "createTransferHeader Testmerker: 700000004", "createTransferHeader VersionClient: 2.0",
                  "createTransferHeader Datenlieferant: Lieferant", "createTransferHeader Vorgang: send-NoSig"}),
              debugTexte("vuko.xml.vukoxmltransferheader"));

    // Drops the six lines of the first call, since the second list is also compared as a whole.
    vuko::standin::clearLogRecords();
    HeaderPtr(VukoXMLTransferheader::createTransferHeader("MorvexErklaerung", "ESt", "700000004", "2.0",
                                                          vuko::xml::Adresse(), vuko::xml::Hersteller(), "send-NoSig",
                                                          Veranlagungszeitraum(), Unterfallart()));
    // The address form has no supplier text to trace.
    EXPECT_EQ((std::vector<std::string>{
                  "createTransferHeader Verfahren: MorvexErklaerung", "createTransferHeader Datenart: ESt",
                  "createTransferHeader Testmerker: 700000004", "createTransferHeader VersionClient: 2.0",
                  "createTransferHeader Vorgang: send-NoSig"}),
              debugTexte("vuko.xml.vukoxmltransferheader"));
}

TEST_F(TransferheaderTest, FehlschlagendeFabrikenHinterlassenNichts) {
    const auto fall57 = envelope_test::erzeugeFall("57", Veranlagungszeitraum(), "", "74931", 9198);
    // Creating a case with the unknown Unterfallart 99 succeeds. The error is expected later, when
    // the factory has to derive Verfahren and Datenart from it.
    const auto fall99 = envelope_test::erzeugeFall("99", Veranlagungszeitraum(), "", "74931", 9198);
    // Taken after both cases exist, so that the count can change through the factory calls alone.
    const std::uint32_t clients = VukoXML::getNumberOfClients();

    // One row for each failing call. The call is stored as a function so that the loop can run it
    // inside fehlerVon; the lambdas that capture by reference rely on the two cases outliving the
    // table.
    struct Zeile {
        std::string name;
        std::function<void()> aufruf;
        std::string meldungsAnfang;
    };
    // The umlauts are written as octal escapes for single Latin-1 bytes, so the comparison does
    // not depend on the encoding of the source file. The row for version 9 from a case has to stay
    // first, as it is called again by index after the loop.
    const std::vector<Zeile> zeilen = {
        {"Version 9 aus Fall",
         [&] { HeaderPtr(VukoXMLTransferheader::createTransferHeader(9, fall57.get(), "send-NoSig")); },
         "Unbekannte Versionsnummer: 9"},
        {"Version 9 aus Werten", [] { wertHeader(9); }, "Unbekannte Versionsnummer: 9"},
        {"Version 0 mit Adresse",
         [] {
             HeaderPtr(VukoXMLTransferheader::createTransferHeader(
                 0, "MorvexErklaerung", "ESt", "", "", vuko::xml::Adresse(), vuko::xml::Hersteller(), "send-NoSig",
                 Veranlagungszeitraum(), Unterfallart()));
         },
         "Unbekannte Versionsnummer: 0"},
        {"send-Sig abgelehnt", [] { wertHeader(8, "send-Sig"); },
         "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},  // Ungültiger
        {"Offline-Vorgang abgelehnt", [] { wertHeader(7, "send-Auth-Offline"); },
         "VukoXML: Unbekannter Vorgang: 'send-Auth-Offline'"},
        {"unbekannte Unterfallart",
         [&] { HeaderPtr(VukoXMLTransferheader::createTransferHeader(fall99.get(), "send-NoSig")); },
         "Unterfallart '99' wurde nicht gefunden. M\366gliche: [(10 , ESt)"},  // Mögliche
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        const std::pair<int, std::string> fehler = fehlerVon(zeile.aufruf);
        EXPECT_EQ(610301001, fehler.first);
        // A result of 0 from find means that the message begins with the expected text. A prefix
        // is enough here because the message for an unknown Unterfallart goes on to list the
        // possible ones.
        EXPECT_EQ(0u, fehler.second.find(zeile.meldungsAnfang)) << fehler.second;
        // The count must be back at its starting value after each failure, which is how the table
        // checks that a throwing factory leaves no header behind.
        EXPECT_EQ(clients, VukoXML::getNumberOfClients());
    }
    // The loop compares beginnings, so this repeats one call to show that nothing follows the
    // version number in the message.
    EXPECT_EQ("Unbekannte Versionsnummer: 9", fehlerVon(zeilen[0].aufruf).second);
}

TEST_F(TransferheaderTest, KopieVersion8BehaeltFaktenAberNichtDieDeskriptoren) {
    const HeaderPtr quelle(wertHeader(8, "send-Auth"));
    // Both descriptors are set to values other than the initial ones. Otherwise the XML check at
    // the end could not tell a copied descriptor from one that started afresh.
    quelle->setKompression(KompressionsTyp("NO_BASE64", "none"));
    quelle->setVerschluesselung(VerschluesselungsTyp("KEINE", "none"));
    quelle->setEmpfaenger("CS");
    quelle->setDatenteilgroesse(250);
    quelle->setTaxonomieVersion("2011-09-14");
    quelle->setTransportschluessel("schluessel");
    quelle->setTransferTicket("1234567890123456789");
    quelle->setEingangsdatum("20110915");
    quelle->setInputEncoding("UTF-8");
    quelle->setOutputEncoding("UTF-8");

    // copyTransferHeader and clone have to give the same result, so both run through the same
    // checks.
    for (int weg = 0; weg < 2; ++weg) {
        SCOPED_TRACE(weg == 0 ? "copyTransferHeader" : "clone");
        const HeaderPtr kopie(weg == 0 ? VukoXMLTransferheader::copyTransferHeader(quelle.get()) : quelle->clone());
        ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8*>(kopie.get()));
        EXPECT_EQ("MorvexErklaerung", kopie->getVerfahren());
        EXPECT_EQ("ESt", kopie->getDatenart());
        EXPECT_EQ("send-Auth", kopie->getXmlVorgang());
        EXPECT_EQ("700000004", kopie->getTestmerker());
        EXPECT_EQ("2.0", kopie->getVersionClient());
        EXPECT_EQ("Lieferant", kopie->getDatenlieferant());
        EXPECT_NE(&quelle->getDatenlieferantAdresse(), &kopie->getDatenlieferantAdresse());
        EXPECT_EQ("P", kopie->getHersteller().produktName);
        EXPECT_EQ("V", kopie->getHersteller().produktVersion);
        EXPECT_EQ("74931", kopie->getHerstellerId());
        EXPECT_EQ(2011, kopie->getVeranlagungsjahr().jahr);
        EXPECT_EQ("10", kopie->getUfa().text);
        EXPECT_EQ("CS", kopie->getEmpfaenger());
        EXPECT_EQ(250, kopie->getDatenteilgroesse());
        EXPECT_EQ("2011-09-14", kopie->getTaxonomieVersion());
        EXPECT_EQ("schluessel", kopie->getTransportschluessel());
        EXPECT_EQ("1234567890123456789", kopie->getTransferTicket());
        EXPECT_EQ("20110915", kopie->getEingangsdatum());
        EXPECT_EQ("UTF-8", kopie->getInputEncoding());
        EXPECT_EQ("UTF-8", kopie->getOutputEncoding());
        // The descriptors start again at their initial values.
        const std::string text = headerText(*kopie);
        // The source was set to NO_BASE64 and KEINE, but the copy writes GZIP and PKCS#7v1.5.
        // Whoever needs other descriptors on a copy has to set them again.
        EXPECT_NE(std::string::npos,
                  text.find("<Verschluesselung>PKCS#7v1.5</Verschluesselung><Kompression>GZIP</Kompression>"));
    }
}

TEST_F(TransferheaderTest, KopieVersion7) {
    const HeaderPtr quelle(wertHeader(7));
    quelle->setEmpfaenger("BY");
    const HeaderPtr kopie(VukoXMLTransferheader::copyTransferHeader(quelle.get()));
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8_0*>(kopie.get()));
    // The version 7 copy reports no Empfaenger although "BY" was set on the source. Version 8
    // differs: there "CS" arrives in the copy.
    EXPECT_EQ("", kopie->getEmpfaenger());
    EXPECT_EQ("Lieferant", kopie->getDatenlieferant());
}

TEST_F(TransferheaderTest, KopieSpuren) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader"), true);
    const HeaderPtr v8(wertHeader(8));
    const HeaderPtr v7(wertHeader(7));
    // Creating the two sources wrote traces as well. Clearing them leaves just the lines of the
    // copies, one for each, naming the class and version that were chosen.
    vuko::standin::clearLogRecords();
    HeaderPtr(VukoXMLTransferheader::copyTransferHeader(v8.get()));
    HeaderPtr(VukoXMLTransferheader::copyTransferHeader(v7.get()));
    EXPECT_EQ((std::vector<std::string>{"Copy VukoXMLTransferHeaderV8 Version 8",
                                        "Copy VukoXMLTransferHeaderV8_0 Version 7"}),
              debugTexte("vuko.xml.vukoxmltransferheader"));
}

TEST_F(TransferheaderTest, KopieMitFalscherKlasseOderVersion) {
    // These headers live on the stack and are passed by plain address. They must not be put into a
    // HeaderPtr, whose deleter would release objects that were not created by a factory.
    FalscheVersionV8 alsSieben(7);
    FalscheVersionV7 alsAcht;
    FalscheVersionV8 alsNeun(9);
    // The copy goes by the reported version and then needs the matching class. An object reporting
    // 7 has to be a VukoXMLTransferHeaderV8_0, so this version 8 object is refused with an
    // exception instead of being copied wrongly.
    const std::pair<int, std::string> sieben =
        fehlerVon([&] { HeaderPtr(VukoXMLTransferheader::copyTransferHeader(&alsSieben)); });
    EXPECT_EQ(610301001, sieben.first);
    // The blank at the end belongs to the message, as the comparison is exact.
    EXPECT_EQ("Versionsnummer 7 und Klassentyp von VukoXMLTransferheader-Parameter passen nicht. "
              "Cast nicht m\366glich. ",  // möglich
              sieben.second);
    const std::pair<int, std::string> acht =
        fehlerVon([&] { HeaderPtr(VukoXMLTransferheader::copyTransferHeader(&alsAcht)); });
    EXPECT_EQ(610301001, acht.first);
    EXPECT_EQ("Versionsnummer 8 und Klassentyp von VukoXMLTransferheader-Parameter passen nicht. "
              "Cast nicht m\366glich. ",  // möglich
              acht.second);
    const std::pair<int, std::string> neun =
        fehlerVon([&] { HeaderPtr(VukoXMLTransferheader::copyTransferHeader(&alsNeun)); });
    EXPECT_EQ(610301001, neun.first);
    // This object has the class for version 8, yet the error names the unknown version and not the
    // cast. The version number therefore decides before the class is looked at.
    EXPECT_EQ("Unbekannte Versionsnummer: 9", neun.second);
}

TEST_F(TransferheaderTest, Release) {
    // Releasing null has to be harmless, so callers need no check of their own.
    VukoXMLTransferheader::release(nullptr);
    const std::uint32_t clients = VukoXML::getNumberOfClients();
    // The inner release belongs to unique_ptr and merely gives up ownership; the outer one
    // destroys the header. Passing get() instead would release the header twice.
    VukoXMLTransferheader::release(wertHeader(8).release());
    EXPECT_EQ(clients, VukoXML::getNumberOfClients());
}

TEST_F(TransferheaderTest, StandardwerteDerGemeinsamenImplementierung) {
    // Built directly, without a factory, so the getters show the initial values before any setter
    // or initVariables has run.
    const VukoXMLTransferHeaderV8 header;
    EXPECT_EQ(1, header.getDatenteilgroesse());
    // Code -99 together with the text "notset" marks an Unterfallart that was not given. The code
    // alone is not enough to recognise it, because a text that is not a number, such as "KapEStA",
    // also has code -99.
    EXPECT_EQ(-99, header.getUfa().code);
    EXPECT_EQ("notset", header.getUfa().text);
    EXPECT_EQ(5, header.getVeranlagungsjahr().art);
    EXPECT_TRUE(header.getDatenlieferantAdresse().isEmpty());
    EXPECT_EQ("", header.getDatenlieferant());
    EXPECT_EQ("", header.getTestmerker());
    EXPECT_EQ("", header.getXmlVorgang());
    EXPECT_EQ("", header.getVerfahren());
    EXPECT_EQ("", header.getHerstellerId());
    EXPECT_FALSE(header.needsSigUser());
}

TEST_F(TransferheaderTest, NeedsSigUserNachVorgang) {
    // Of the values listed, just the two send-Auth forms need a signing user. The export forms and
    // send-NoSig do not.
    const struct {
        const char* vorgang;
        bool sigUser;
    } zeilen[] = {
        {"send-Auth", true}, {"send-Auth-Part", true}, {"send-NoSig", false}, {"export", false}, {"qox-export", false}};
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.vorgang);
        // A new header for each row keeps the answer from depending on the Vorgang of the row
        // before.
        VukoXMLTransferHeaderV8 header;
        header.setXmlVorgang(zeile.vorgang);
        EXPECT_EQ(zeile.sigUser, header.needsSigUser());
    }
}

TEST_F(TransferheaderTest, AbgelehnterVorgangBehaeltDenAlten) {
    VukoXMLTransferHeaderV8 header;
    header.setXmlVorgang("send-Auth");
    const std::pair<int, std::string> fehler = fehlerVon([&] { header.setXmlVorgang("send-Auth-Offline-Part"); });
    EXPECT_EQ(610301001, fehler.first);
    EXPECT_EQ("VukoXML: Unbekannter Vorgang: 'send-Auth-Offline-Part'", fehler.second);
    // A rejected value must leave the header as it was: the check has to come before the
    // assignment, so that "send-Auth" survives the exception.
    EXPECT_EQ("send-Auth", header.getXmlVorgang());
}

TEST_F(TransferheaderTest, InitVariablesTaxonomieVersionUndNeueAdresse) {
    VukoXMLTransferHeaderV8 header;
    header.setTaxonomieVersion("2011-09-14");
    // After the next initVariables this pointer may be compared but not read through, since the
    // header replaces its address object there.
    const vuko::xml::Adresse* vorher = &header.getDatenlieferantAdresse();
    vuko::xml::Adresse adresse;
    adresse.datenlieferant = "aus Adresse";
    header.initVariables("MorvexErklaerung", "ESt", "send-NoSig", "0", "1", adresse,
                         vuko::xml::Hersteller("a", "b", "c"), Veranlagungszeitraum("2010", "YYYY"),
                         Unterfallart("12"));
    // The address form of initVariables leaves the taxonomy version alone, while the text form
    // further down clears it. The two overloads are therefore not interchangeable on a header that
    // is used again.
    EXPECT_EQ("2011-09-14", header.getTaxonomieVersion());
    EXPECT_NE(vorher, &header.getDatenlieferantAdresse());
    EXPECT_EQ("aus Adresse", header.getDatenlieferant());

    const vuko::xml::Adresse* zwischen = &header.getDatenlieferantAdresse();
    header.initVariables("MorvexAnmeldung", "UStVA", "send-Auth", "700000004", "2", "als Text",
                         vuko::xml::Hersteller("d", "e", "f"), Veranlagungszeitraum("201101", "YYYYZZ"),
                         Unterfallart("58"));
    EXPECT_EQ("", header.getTaxonomieVersion());
    EXPECT_NE(zwischen, &header.getDatenlieferantAdresse());
    EXPECT_EQ("als Text", header.getDatenlieferant());
    EXPECT_EQ("MorvexAnmeldung", header.getVerfahren());
    EXPECT_EQ("UStVA", header.getDatenart());
    EXPECT_EQ("send-Auth", header.getXmlVorgang());
    EXPECT_EQ("700000004", header.getTestmerker());
    EXPECT_EQ("2", header.getVersionClient());
    EXPECT_EQ("f", header.getHerstellerId());
    // Joins year and period into one number, 2011 * 100 + 1 = 201101, so that one comparison
    // covers both parts of the mask YYYYZZ.
    EXPECT_EQ(201101, header.getVeranlagungsjahr().jahr * 100 + header.getVeranlagungsjahr().zeitraum);
    EXPECT_EQ(58, header.getUfa().code);

    // The held address as the argument of the address form is copied before it is replaced.
    header.initVariables("MorvexAnmeldung", "UStVA", "send-Auth", "700000004", "2", header.getDatenlieferantAdresse(),
                         vuko::xml::Hersteller(), Veranlagungszeitraum(), Unterfallart());
    // The text set by the preceding call has to come through unchanged, although the argument
    // referred to the very object being replaced.
    EXPECT_EQ("als Text", header.getDatenlieferant());
}

TEST_F(TransferheaderTest, SetterKopierenWerte) {
    VukoXMLTransferHeaderV8 header;
    header.setUfa(Unterfallart("KapEStA"));
    // A text that is not a number is accepted and kept as it is; just the code falls back to -99.
    EXPECT_EQ(-99, header.getUfa().code);
    EXPECT_EQ("KapEStA", header.getUfa().text);
    const Veranlagungszeitraum zeitraum("20110315", "YYYYMMTT");
    header.setVeranlagungsjahr(zeitraum);
    EXPECT_EQ(zeitraum.art, header.getVeranlagungsjahr().art);
    // With the mask YYYYMMTT the last two digits are the day, so 20110315 gives 15, and the
    // original text is kept beside the parsed parts.
    EXPECT_EQ(15, header.getVeranlagungsjahr().tag);
    EXPECT_EQ("20110315", header.getVeranlagungsjahr().text);
    header.setEingangsdatum("20110401");
    EXPECT_EQ("20110401", header.getEingangsdatum());
}

}  // namespace
