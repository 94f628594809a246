// Taxonomy date of balance-sheet filings, found through the header entry.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "readers/ReaderTestSupport.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXMLReader.h"

namespace {

const std::string LINK = "http://www.xbrl.org/2003/linkbase";
const std::string XLINK = "http://www.w3.org/1999/xlink";

// The prefixes stay the same while the namespaces behind them can be swapped, so a test can show
// that the reader goes by namespace and not by prefix.
std::string schemaRef(const std::string& href, const std::string& ns = LINK, const std::string& hrefNs = XLINK) {
    return "<link:schemaRef xmlns:link=\"" + ns + "\" xmlns:xlink=\"" + hrefNs + "\" xlink:href=\"" + href + "\"/>";
}

std::string bilanz(const std::string& verfahren, const std::string& xbrl) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\"><TransferHeader>"
           "<Verfahren>" +
           verfahren +
           "</Verfahren><DatenArt>Bilanz</DatenArt><Vorgang>send-Auth</Vorgang></TransferHeader><DatenTeil>"
           "<Nutzdatenblock><NutzdatenHeader version=\"10\"/><Nutzdaten><xbrl>" +
           xbrl + "</xbrl></Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>";
}

struct Gelesen {
    int rc;
    std::unique_ptr<VukoXMLTransferheader> th;
    std::unique_ptr<VukoXMLNutzdatenHeader> ndh;
};

// The reader fills raw pointers, which are handed to the owning members right after the call,
// before a failing assertion could leave the test and leak them.
Gelesen lies(const std::string& xml) {
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    Gelesen g;
    g.rc = VukoXMLReader::readFromString(xml, &th, &ndh);
    g.th.reset(th);
    g.ndh.reset(ndh);
    return g;
}

// Counts exact matches of the whole text, and only in the records of this one logger.
int anzahl(const std::string& text) {
    int n = 0;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
        n += r.text == text ? 1 : 0;
    }
    return n;
}

const std::string KEIN_DATUM =
    "VUkOXMLReader \t    Datum der EBilanz-Taxonomieversion konnte nicht aus der SchemaRef extrahiert werden.";
// Logged for each schemaRef that gives no date, while the message above comes once when the whole
// search has failed. The umlaut is a single octal byte; an octal escape ends after three digits,
// so the following c stays a letter.
const std::string NAECHSTE =
    "Datum der EBilanz-Taxonomieversion konnte nicht aus der SchemaRef extrahiert werden. Gehe zur N\344chsten!";  // Nächsten

class TaxonomieTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

}  // namespace

TEST_F(TaxonomieTest, DateFromTheSchemaRef) {
    struct Fall {
        std::string xbrl;
        std::string datum;
        int weiter;
    };
    const std::string basis = "urn:morvex:taxonomie/taxonomies/de-gcd-";
    // An upper-case address still matches. In the fourth row the first date has nothing behind it
    // and the second has a one-digit month, so both are passed over and weiter is 2. An element in
    // a foreign namespace is no schemaRef at all and counts 0, but a real schemaRef whose href is
    // in a foreign namespace counts 1.
    const Fall faelle[] = {
        {schemaRef(basis + "2011-09-14/de-gcd-2011-09-14-shell.xsd"), "2011-09-14", 0},
        {schemaRef("URN:MORVEX:TAXONOMIE/TAXONOMIES/DE-GCD-2012-06-01/X.XSD"), "2012-06-01", 0},
        {schemaRef("urn:morvex:andere/x.xsd") + schemaRef(basis + "2013-01-02/a.xsd"), "2013-01-02", 1},
        {schemaRef(basis + "2011-09-14") + schemaRef(basis + "2011-9-14/a.xsd"), "", 2},
        {schemaRef(basis + "2011-09-14/a.xsd", "urn:anders"), "", 0},
        {schemaRef(basis + "2011-09-14/a.xsd", LINK, "urn:anders"), "", 1},
        {"<kein/>", "", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.xbrl);
        // The records pile up over the rows, so they are cleared to make the counts belong to one
        // document.
        vuko::standin::clearLogRecords();
        Gelesen g = lies(bilanz("MorvexBilanz", f.xbrl));
        ASSERT_EQ(0, g.rc) << VukoXMLReader::getLastErrors();
        ASSERT_TRUE(g.th);
        EXPECT_EQ(f.datum, g.th->getTaxonomieVersion());
        EXPECT_EQ(f.weiter, anzahl(NAECHSTE));
        EXPECT_EQ(f.datum.empty() ? 1 : 0, anzahl(KEIN_DATUM));
        EXPECT_EQ(f.datum.empty() ? 0 : 1, anzahl("Ermitteltes Datum der EBilanz-Taxonomieversion: " + f.datum));
    }
}

// The same kind of schemaRef gives a date under MorvexBilanz. Here the procedure differs, so there
// is neither a date nor a complaint about a missing one, although the DatenArt is still Bilanz.
TEST_F(TaxonomieTest, OnlyForBalanceSheets) {
    Gelesen g = lies(bilanz("MorvexErklaerung", schemaRef("urn:morvex:taxonomie/taxonomies/de-gcd-2011-09-14/a")));
    ASSERT_EQ(0, g.rc);
    EXPECT_EQ("", g.th->getTaxonomieVersion());
    EXPECT_EQ(0, anzahl(KEIN_DATUM));
}

// The search goes on from where the parser stands, so each call finds the next date and overwrites
// the one in the header. The third call runs to the end of the document, returns false and leaves
// the second date in place.
TEST_F(TaxonomieTest, SecondCallSearchesBehindTheFirstMatch) {
    const std::string basis = "urn:morvex:taxonomie/taxonomies/de-gcd-";
    TestReader r;
    r.setzeDokument("<R>" + schemaRef(basis + "2011-09-14/a") + schemaRef(basis + "2012-01-01/b") + "</R>");
    r.startParse();
    std::unique_ptr<VukoXMLTransferheader> th(
        VukoXMLTransferheader::createTransferHeader("V", "D", "0", "1", vuko::xml::Adresse(), vuko::xml::Hersteller(),
                                                    "send-Auth", Veranlagungszeitraum(), Unterfallart()));
    EXPECT_TRUE(r.bestimmeEBilanzTaxonimieVersion(*th));
    EXPECT_EQ("2011-09-14", th->getTaxonomieVersion());
    EXPECT_TRUE(r.bestimmeEBilanzTaxonimieVersion(*th));
    EXPECT_EQ("2012-01-01", th->getTaxonomieVersion());
    EXPECT_FALSE(r.bestimmeEBilanzTaxonimieVersion(*th));
    EXPECT_EQ("2012-01-01", th->getTaxonomieVersion());
    EXPECT_FALSE(r.mehr());
}
