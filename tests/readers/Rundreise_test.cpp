// Write, read through the reading entry, write again: the same document, byte for byte.
// One generated document per reader, with many cases or forms, several running numbers and
// Untersachbereiche, special and empty values.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "readers/selection/FortsetzungVergleich.h"
#include "readers/est/EstXmlReaderTestSupport.h"
#include "readers/generic/GenericReaderTestSupport.h"
#include "tests/writers/AnmstTestHilfen.h"
#include "tests/writers/EstTestFall.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/steuerfall2xml.h"

using vuko::util::date::VukoDate;
using vuko::xml::VUkOXMLReaderAdapter;

namespace {

// Reads a document through the reading entry; the status of leseDatensaetze.
int leseUeberAdapter(const std::string& xml, vuko::xml::input_type_t typ, vuko::data::SteuerfallListe& liste,
                     AufzeichnendesPruefErgebnis& pe) {
    // The adapter lives only for this call. The cases stay behind in liste, and callers fetch the
    // error text afterwards through the static VukoXMLReader::getLastErrors().
    std::unique_ptr<VUkOXMLReaderAdapter> adapter(VUkOXMLReaderAdapter::createAdapter(typ, xml));
    return adapter->leseDatensaetze(liste, pe);
}

std::string schreibeListe(const vuko::data::SteuerfallListe& liste) {
    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-Auth"));
    std::string xml;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so only work
    // in void functions. After a failed write the caller's comparison still runs on whatever xml
    // holds.
    EXPECT_EQ(0, writer->erzeugeXML(xml));
    return xml;
}

// Takes the base class pointer so that a case from a list and a case held by the test go through
// the same call. The cast yields null for a case that is not a VUkOErklSteuerFall, so pass
// income-tax cases only.
std::string schreibeErklaerung(vuko::data::VUkOSteuerFallBase* fall) {
    std::string xml, fehler;
    EXPECT_EQ(0, steuerfall2xml(dynamic_cast<vuko::data::VUkOErklSteuerFall*>(fall), "send-Auth", xml, fehler))
        << fehler;
    return xml;
}

// An income-tax case with forms ESt1A (running numbers 1 and 2) and Anlage N (1 to 3) and
// fields with Untersachbereiche, its forms registered; werte receives what it holds.
std::unique_ptr<vuko::data::VUkOErklSteuerFall> neueErklaerung(std::vector<est_test::Wert>& werte) {
    // These two objects are used again when the service is registered below, so the field map and
    // the list of forms name the same forms.
    const vuko::common::Formular est1a("ESt1A", 1);
    const vuko::common::Formular anlageN("N", 2);
    for (int lfd = 1; lfd <= 2; ++lfd) {
        // Running number 1 carries characters that XML must escape, running number 2 an empty
        // value. Both have to survive in the same field.
        werte.emplace_back("0100001", lfd == 1 ? "Erika & <Max>" : "", lfd, 1, 0, true);
        // \374 and \244 are the single bytes 0xFC and 0xA4, not UTF-8 sequences, so the byte
        // comparison also notices a change of encoding between the two writes.
        werte.emplace_back("0100002", "M\374ller \"\244\"", lfd, 2, 0);
        werte.emplace_back("0100003", "'x'", lfd, 1, 3);
    }
    for (int lfd = 1; lfd <= 3; ++lfd) {
        werte.emplace_back("0200001", vuko::vukoutil::int2String(100 * lfd), lfd, 1, 0, true);
        // Field 0200002 occurs twice per running number, told apart by index and Untersachbereich:
        // 1 and 5 for the empty value, 2 and 7 for "b".
        werte.emplace_back("0200002", "", lfd, 1, 5);
        werte.emplace_back("0200002", "b", lfd, 2, 7);
    }
    // werte has to be complete here, since the case is built from it. It holds 2 * 3 + 3 * 3 = 15
    // values, the number a test later expects to read back.
    auto fall = est_test::neuerFall("2012", "9198011310010", "12345678901", "98765432109", werte);
    fall->setTestmerker("700000004");
    fall->setTransferTicket("2012031234567890123");
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    fall->setDatenLieferant(DatenLieferant("Name & Co", "Stra\337e", "80331", "Ort"));
    fall->setCopyright("Copy");
    fall->setTeleNummer("T-1");
    // Same number as the manufacturer id set on the case above; change both together.
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
    // Registration goes beyond the returned case: reading and writing after this call work with
    // the service set here. A new field number in werte belongs in both the form map and the Meta
    // list.
    est_test::registriereDienst(
        {{"0100001", est1a}, {"0100002", est1a}, {"0100003", est1a}, {"0200001", anlageN}, {"0200002", anlageN}},
        {est_test::Meta("0100001", 'X', 2012), est_test::Meta("0100002", 'X', 2012),
         est_test::Meta("0100003", 'X', 2012), est_test::Meta("0200001", 'X', 2012, true, "1", "1"),
         est_test::Meta("0200002", 'X', 2012, true, "2", "1")},
        {est1a, anlageN});
    return fall;
}

// Five advance returns of three kinds and periods with special and empty values into liste.
void fuelleAnmeldungsliste(vuko::data::SteuerfallListe& liste) {
    // ufa and typ state the same kind, once as text and once as a number, and must agree within a
    // row. Three rows share one tax number, so the cases cannot be told apart by that alone.
    const struct {
        const char* ufa;
        const char* zeitraum;
        int typ;
        const char* steuernummer;
    } faelle[] = {{"58", "201107", 58, "9198011310010"},
                  {"58", "201144", 58, "9198011310010"},
                  {"64", "201203", 64, "9198022220020"},
                  {"57", "201219", 57, "9198011310010"},
                  {"58", "201212", 58, "9198033330030"}};
    // n makes each case distinct: ticket numbers 40 to 44, creation days 10 to 14 and field 81
    // from 12500 to 12504. Cases that were swapped or read twice would therefore change the second
    // document.
    int n = 0;
    for (const auto& f : faelle) {
        auto fall = anmst_test::neuerFall(f.ufa, f.zeitraum, "YYYYZZ", f.typ, f.steuernummer);
        fall->setTestmerker("700000004");
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        fall->setNutzdatenTicketNr(40 + n);
        fall->setDatenLieferant(DatenLieferant("Liefer & S\366hne", "Weg <1>", "80331", "M\374nchen \"Nord\""));
        fall->setErstellungsZeitpunkt(VukoDate(2012, 8, 10 + n, 14, 30, 0));
        anmst_test::setzeFeld(*fall, "DATENLIEFERANT_TELEFON", "089 123456");
        anmst_test::setzeFeld(*fall, "DATENLIEFERANT_EMAIL", "a@b.example");
        anmst_test::setzeFeld(*fall, "81", vuko::vukoutil::int2String(12500 + n));
        // Amounts are set as text with German separators, one of them negative, followed by an
        // empty value and one that mixes a non-ASCII byte with markup characters.
        anmst_test::setzeFeld(*fall, "66", "1.234,56");
        anmst_test::setzeFeld(*fall, "83", "-812,50");
        anmst_test::setzeFeld(*fall, "86", "");
        anmst_test::setzeFeld(*fall, "42", "\244 & <4.000,00>");
        // Cases 0, 2 and 4 get adviser, client and company data, cases 1 and 3 do not, so the list
        // covers both forms and would show data carried over from one case to the next.
        if (n % 2 == 0) {
            anmst_test::setzeFeld(*fall, "BERATER_BEZEICHNUNG", "Kanzlei \304rger & Partner");
            anmst_test::setzeFeld(*fall, "BERATER_PLZ", "80331");
            anmst_test::setzeFeld(*fall, "MANDANT_NAME", "Schmidt 'Junior'");
            anmst_test::setzeFeld(*fall, "UNTERNEHMER_BEZEICHNUNG", "Firma");
        }
        // The list takes over the case and fall is null afterwards, so every setter has to come
        // before this line.
        liste.add(fall.release());
        ++n;
    }
}

class RundreiseTest : public ::testing::Test {
protected:
    void SetUp() override {
        est_test::standardZustand();
        vuko::standin::resetDatensatzReader();
        vuko::standin::resetXPathMapping();
        // Each test writes at least one document and most write it again later. With the clock
        // fixed, a time taken from it is the same in both, so a passing second cannot break the
        // byte comparison.
        vuko::standin::setFixedNow(VukoDate(2013, 1, 2, 10, 11, 12));
    }
    void TearDown() override {
        // Undone here so that tests outside this fixture get the running clock and no mapping left
        // over from the generic document.
        vuko::standin::clearFixedNow();
        vuko::standin::resetXPathMapping();
    }
};

}  // namespace

TEST_F(RundreiseTest, Anmeldungsliste) {
    vuko::data::SteuerfallListe liste("MorvexAnmeldung");
    fuelleAnmeldungsliste(liste);
    const std::string erste = schreibeListe(liste);

    vuko::data::SteuerfallListe gelesen;
    AufzeichnendesPruefErgebnis pe;
    const int status = leseUeberAdapter(erste, vuko::xml::INPUT_TYPE_UNBEKANNT, gelesen, pe);
    // Status 3 is accepted beside 0 for this list, while the tests with a single tax return insist
    // on 0. ASSERT stops here, so a failed read is reported with its error text and not as a
    // follow-up difference.
    ASSERT_TRUE(status == 0 || status == 3) << status << VukoXMLReader::getLastErrors();
    ASSERT_EQ(liste.size(), gelesen.size());
    EXPECT_EQ("MorvexAnmeldung", gelesen.verfahren);
    // Compares the two written documents, not the fields. A value that the writer puts into
    // another form passes as long as the second write gives the same bytes.
    EXPECT_EQ(erste, schreibeListe(gelesen));
}

TEST_F(RundreiseTest, NdsErklaerung) {
    std::vector<est_test::Wert> werte;
    auto fall = neueErklaerung(werte);
    const std::string erste = schreibeErklaerung(fall.get());

    vuko::data::SteuerfallListe gelesen;
    AufzeichnendesPruefErgebnis pe;
    ASSERT_EQ(0, leseUeberAdapter(erste, vuko::xml::INPUT_TYPE_NDS, gelesen, pe)) << VukoXMLReader::getLastErrors();
    // Must stay an ASSERT: the lines below dereference begin(), which is undefined for an empty
    // list.
    ASSERT_EQ(1u, gelesen.size());
    EXPECT_EQ("MorvexErklaerung", gelesen.verfahren);
    // Closes a gap in the document comparison: a value dropped by the first write would be missing
    // from both documents and go unnoticed, but here it makes the count fall below 15.
    EXPECT_EQ(werte.size(), vuko::standin::feldWerte(*(*gelesen.begin())).size());
    EXPECT_EQ(erste, schreibeErklaerung(*gelesen.begin()));
}

TEST_F(RundreiseTest, MdsErklaerung) {
    // The MDS document read, written (the writer writes the NDS layout), read and written again.
    const vuko::common::Formular est1a("ESt1A", 1);
    // Replaces the service with one for fields 10, 11 and 12, the only numbers used in the
    // document below.
    est_test::registriereDienst(
        {{"10", est1a}, {"11", est1a}, {"12", est1a}},
        {est_test::Meta("10", 'X', 2012), est_test::Meta("11", 'X', 2012), est_test::Meta("12", 'X', 2012)}, {est1a});
    std::string felder;
    // Each round adds four fields, one each with numbers 10 and 11 and two with number 12, which
    // gives the 12 values expected after reading.
    for (int lfd = 1; lfd <= 3; ++lfd) {
        const std::string l = vuko::vukoutil::int2String(lfd);
        // The text goes into the document as it stands, so special characters are written as
        // entities here. The reader should deliver "a & <1>" for the first round.
        felder += "<Feld nr=\"10\" index=\"1\" lfdNr=\"" + l + "\" wert=\"a &amp; &lt;" + l + "&gt;\"/>";
        felder += "<Feld nr=\"11\" index=\"2\" lfdNr=\"" + l + "\" wert=\"\"/>";
        // The Usb number is one more than the running number (2, 3, 4 against 1, 2, 3), so the two
        // never coincide within a field.
        felder += "<Usb nr=\"" + vuko::vukoutil::int2String(lfd + 1) + "\"><Feld nr=\"12\" index=\"1\" lfdNr=\"" + l +
                  "\" wert=\"&quot;\374\244&quot;\"/><Feld nr=\"12\" index=\"2\" lfdNr=\"" + l +
                  "\" wert=\"x\"/></Usb>";
    }
    // A transfer ticket long enough to be the payload ticket, as the writer takes it.
    std::string th = mds_test::TH_ERKLAERUNG;
    // 19 is the length of the searched text including the "<" that begins the end tag, which the
    // new text puts back. If the template no longer contains that text, find() returns npos and
    // replace() throws std::out_of_range, so the test cannot go on with the short ticket.
    th.replace(th.find("<TransferTicket>TT<"), 19, "<TransferTicket>2012031234567890123<");
    const std::string mds = mds_test::dokument(mds_test::VORSATZ_STANDARD, felder, "", "", th);
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});

    vuko::data::SteuerfallListe ausMds;
    AufzeichnendesPruefErgebnis pe;
    ASSERT_EQ(0, leseUeberAdapter(mds, vuko::xml::INPUT_TYPE_NDS, ausMds, pe)) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, ausMds.size());
    EXPECT_EQ(12u, vuko::standin::feldWerte(*(*ausMds.begin())).size());
    // The comparison starts from this document and not from mds, because the two layouts differ
    // and could not match byte for byte.
    const std::string erste = schreibeErklaerung(*ausMds.begin());

    vuko::data::SteuerfallListe ausNds;
    ASSERT_EQ(0, leseUeberAdapter(erste, vuko::xml::INPUT_TYPE_NDS, ausNds, pe)) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, ausNds.size());
    EXPECT_EQ(erste, schreibeErklaerung(*ausNds.begin()));
}

namespace {

// The payload of a generic document from its fields (keyed by element and attribute paths
// below Nutzdaten): each path step becomes an element, attributes and texts in place.
struct Knoten {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, std::string>> attribute;
    std::vector<std::pair<std::string, Knoten>> kinder;  // step -> node, in document order

    // Looks the child up by the whole step including its index, so "Abholung[1]" and "Abholung[2]"
    // become two nodes, both named "Abholung". A step without "[" keeps its full text as name,
    // since substr() accepts npos as length.
    Knoten& kind(const std::string& schritt) {
        for (auto& k : kinder) {
            if (k.first == schritt) return k.second;
        }
        // Growing the vector can move its elements, so a reference returned earlier for a sibling
        // may dangle after this. The caller only ever keeps the node it is descending into.
        kinder.emplace_back(schritt, Knoten());
        kinder.back().second.name = schritt.substr(0, schritt.find('['));
        return kinder.back().second;
    }
    // Writes recursively: attributes in the order they were added, then the text, then the
    // children. Empty elements get a start and an end tag, never the short form, and values must
    // already be escaped.
    std::string alsText() const {
        std::string aus = "<" + name;
        for (const auto& a : attribute) aus += " " + a.first + "=\"" + a.second + "\"";
        aus += ">" + text;
        for (const auto& k : kinder) aus += k.second.alsText();
        return aus + "</" + name + ">";
    }
};

// Leaves ">" and the apostrophe alone. The generic test compares with its own input, which
// contains "&lt;ller>" with a bare ">", so escaping more characters here would break that
// comparison.
std::string escape(const std::string& wert) {
    std::string aus;
    for (char c : wert) {
        if (c == '&')
            aus += "&amp;";
        else if (c == '<')
            aus += "&lt;";
        else if (c == '"')
            aus += "&quot;";
        else
            aus += c;
    }
    return aus;
}

std::string nutzdatenAusFeldern(const vuko::data::VUkOSteuerFallBase& fall, const std::string& block) {
    Knoten wurzel;
    for (const auto& w : vuko::standin::feldWerte(fall)) {
        const std::string& pfad = w.schluessel.getName();
        // Skips fields outside this payload, such as those of other blocks. The prefix ends in a
        // closed index, so block 1 does not also match block 10.
        if (pfad.compare(0, block.size(), block) != 0) continue;
        Knoten* k = &wurzel;
        // pos always stands on the "/" before the next step. For the rest "/A[1]/@b" the first
        // round finds the next "/" at offset 5 and takes "A[1]", the second finds none and takes
        // "@b" up to the end.
        std::string::size_type pos = block.size();
        while (pos < pfad.size()) {
            const std::string::size_type naechster = pfad.find('/', pos + 1);
            const std::string schritt = pfad.substr(pos + 1, naechster - pos - 1);
            if (schritt[0] == '@') {
                // An attribute belongs to the element reached so far, so k does not move. The
                // leading "@" is cut off for the name.
                k->attribute.emplace_back(schritt.substr(1), escape(w.wert));
            } else {
                k = &k->kind(schritt);
                // Only the last step of a path owns the value; elements passed on the way are
                // merely created if they do not exist yet.
                if (naechster == std::string::npos) k->text = escape(w.wert);
            }
            // After the last step this is npos, which is larger than any path length and so ends
            // the loop.
            pos = naechster;
        }
    }
    std::string aus;
    // wurzel is only a nameless holder, so its children are written and not the node itself.
    for (const auto& k : wurzel.kinder) aus += k.second.alsText();
    return aus;
}

}  // namespace

TEST_F(RundreiseTest, GenerischeDatenabholung) {
    vuko::standin::setXPathMapping(Unterfallart("MorvexErklaerungDaten"), "", vuko::service::XPathMappingDaten());
    std::vector<std::string> bloecke;
    // Ids run from 11 to 13, 21 to 23 and 31 to 33, so a field that ended up in the wrong block
    // would show in the comparison.
    for (int b = 1; b <= 3; ++b) {
        // The payload root's own attributes are not read (an info record says so): it has none here.
        std::string abholung = "<Datenabholung>";
        for (int a = 1; a <= 3; ++a) {
            abholung += "<Abholung art=\"a &amp; &quot;" + vuko::vukoutil::int2String(a) + "&quot;\"><Id>" +
                        vuko::vukoutil::int2String(10 * b + a) +
                        "</Id><Text>M\374 &lt;ller> &amp; S\366hne \244</Text>"
                        "<Kind><Wert>x y</Wert></Kind></Abholung>";
        }
        bloecke.push_back(abholung + "</Datenabholung>");
    }
    const std::string xml = generic_test::dokument("MorvexDatenabholung", "MorvexErklaerungDaten", bloecke);

    vuko::data::SteuerfallListe gelesen;
    AufzeichnendesPruefErgebnis pe;
    ASSERT_EQ(0, leseUeberAdapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT, gelesen, pe)) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(bloecke.size(), gelesen.size());
    EXPECT_EQ("MorvexDatenabholung", gelesen.verfahren);
    int b = 1;
    for (const vuko::data::VUkOSteuerFallBase* fall : gelesen) {
        const std::string block =
            "/Morvex[1]/DatenTeil[1]/Nutzdatenblock[" + vuko::vukoutil::int2String(b) + "]/Nutzdaten[1]";
        // No writer is involved here: the payload is rebuilt from the fields read and compared
        // with the input. Blocks count from 1 in the path and from 0 in the vector, and the cases
        // must come in block order.
        EXPECT_EQ(bloecke[static_cast<std::size_t>(b - 1)], nutzdatenAusFeldern(*fall, block)) << b;
        ++b;
    }
}

namespace {

// Writes one case without a list around it. The case is passed by reference and stays with its
// owner.
std::string schreibeFall(const vuko::data::VUkOSteuerFallBase& fall) {
    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(fall, "send-Auth"));
    std::string xml;
    EXPECT_EQ(0, writer->erzeugeXML(xml));
    return xml;
}

}  // namespace

// Every document the writers produce reads back through the reading entry with the default
// input type, into as many cases as were written, and writes again byte for byte.
TEST_F(RundreiseTest, JedesGeschriebeneDokumentLiestDerAdapterOhneEingabetyp) {
    vuko::data::SteuerfallListe anmeldungen("MorvexAnmeldung");
    fuelleAnmeldungsliste(anmeldungen);
    std::vector<est_test::Wert> werte;
    auto erklaerung = neueErklaerung(werte);
    vuko::data::SteuerfallListe erklaerungen("MorvexErklaerung");
    std::vector<est_test::Wert> werteDerListe;
    // The second call to neueErklaerung registers the same service again, which leaves the first
    // case usable. The list owns this case, while erklaerung stays with the test.
    erklaerungen.add(neueErklaerung(werteDerListe).release());

    struct Fall {
        const char* name;
        std::string xml;
        std::size_t faelle;
        // Writes the cases read as the writer of this row wrote them.
        std::string (*nochmal)(const vuko::data::SteuerfallListe&);
    };
    // All five documents are written before the first is read. The lambdas capture nothing, as the
    // conversion to a plain function pointer requires, so a rewrite can only use the list it is
    // given.
    const Fall faelle[] = {
        {"Anmeldungsliste", schreibeListe(anmeldungen), anmeldungen.size(),
         [](const vuko::data::SteuerfallListe& l) { return schreibeListe(l); }},
        {"eine Anmeldung", schreibeFall(**anmeldungen.begin()), 1,
         [](const vuko::data::SteuerfallListe& l) { return schreibeFall(**l.begin()); }},
        {"steuerfall2xml", schreibeErklaerung(erklaerung.get()), 1,
         [](const vuko::data::SteuerfallListe& l) { return schreibeErklaerung(*l.begin()); }},
        {"Erklaerung als Fall", schreibeFall(*erklaerung), 1,
         [](const vuko::data::SteuerfallListe& l) { return schreibeFall(**l.begin()); }},
        {"Erklaerungsliste", schreibeListe(erklaerungen), 1,
         [](const vuko::data::SteuerfallListe& l) { return schreibeListe(l); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vuko::data::SteuerfallListe gelesen;
        AufzeichnendesPruefErgebnis pe;
        const int status = leseUeberAdapter(f.xml, vuko::xml::INPUT_TYPE_UNBEKANNT, gelesen, pe);
        ASSERT_TRUE(status == 0 || status == 3) << status << VukoXMLReader::getLastErrors();
        // Guards the rewrite below, where some rows dereference begin(). A failure here ends the
        // whole test, so the remaining rows are not run.
        ASSERT_EQ(f.faelle, gelesen.size());
        EXPECT_EQ(f.xml, f.nochmal(gelesen));
        // Continuing the header reading's walk gives what reading from the start gives.
        fortsetzungvergleich::pruefeBeideWege(f.xml);
    }
}
