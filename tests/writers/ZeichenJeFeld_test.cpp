// Every byte in every writer slot: either the document is refused naming the slot's case key
// or path, or it is written and the library's own reading entry gives the value back.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unicode/ucnv.h>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>

#include "support/ParseBack.h"
#include "support/TestPaths.h"
#include "tests/writers/AnmstTestHilfen.h"
#include "tests/writers/EstTestFall.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using vuko::data::SteuerfallListe;
using vuko::data::VUkOErklSteuerFall;
using vuko::data::VUkOSteuerFallBase;
using vuko::data::anmst::VUkOAnmeldeSteuerFall;
using vuko::vukoxml::MorvexXMLWriter;
using vuko::xml::VUkOXMLReaderAdapter;

// Picks the way through the fixture: Est goes through steuerfall2xml, Anmst and Ft through a
// MorvexXMLWriter, Ft from a record instead of a case. It also decides which bytes count as
// refused, since tab, line feed and carriage return pass for Est but not for the other two.
enum class Art { Est, Anmst, Ft };

// Where a text goes into a document, how the read case gives it back, and the place a
// refusal must name.
struct Platz {
    std::string name;
    Art art;
    // Takes case and record together so that one signature serves the three kinds: Est and Anmst
    // slots change the case and ignore the record, Ft slots do the reverse.
    std::function<void(VUkOSteuerFallBase&, MorvexDatensatzV07&, const std::string&)> setzen;
    // Est and Anmst slots read the case and are called with a null header. Ft slots ignore the
    // case and dereference the header, so they need a real one.
    std::function<std::string(const VUkOSteuerFallBase&, const VukoXMLTransferheader*)> lesen;
    // Has to equal the refusal text between " in " and " (", so a slot that is named by key and
    // path carries both here.
    std::string ort;
    // Such a slot joins the written round for digit bytes alone and then gets an all-digit text;
    // in the refusal round it gets the same text as the others.
    bool numerisch = false;  // the reader takes only digits here (a formal check of its own)
};

// Drops the found flag and hands on whatever value comes back; a field lost on the way shows up
// when the test compares that value with the text it wrote.
std::string feldWert(const VUkOSteuerFallBase& fall, const std::string& name) {
    bool gefunden = false;
    return fall.getFeldWert(gefunden, name, 1, 1);
}

// The supplier can only be replaced whole here, so the current one is read first and its other
// three parts are carried over. Without that, setting the four slots one after another on the same
// case would keep just the last text. teil must be 0 to 3: name, street, postcode, place.
void setzeLieferant(VUkOSteuerFallBase& fall, int teil, const std::string& text) {
    DatenLieferant alt = fall.getDatenLieferant();
    std::string texte[] = {alt.getName(), alt.getStrasse(), alt.getPlz(), alt.getOrt()};
    texte[teil] = text;
    fall.setDatenLieferant(DatenLieferant(texte[0], texte[1], texte[2], texte[3]));
}

// Uses the same part order as setzeLieferant, so one index means the same part when writing and
// when reading.
std::string lieferantTeil(const VUkOSteuerFallBase& fall, int teil) {
    const DatenLieferant l = fall.getDatenLieferant();
    const std::string texte[] = {l.getName(), l.getStrasse(), l.getPlz(), l.getOrt()};
    return texte[teil];
}

// Puts the slots of all three kinds into one table, which the test filters by art. The lambdas
// capture their loop values by copy, because they run long after the loops have ended.
std::vector<Platz> plaetze() {
    std::vector<Platz> p;
    // Lifts a setter that needs just the case and the text to the three-argument form of
    // Platz::setzen by dropping the record.
    const auto keinSatz = [](auto f) {
        return [f](VUkOSteuerFallBase& fall, MorvexDatensatzV07&, const std::string& t) { f(fall, t); };
    };
    // The counterpart for reading: drops the header, so these slots can be read with a null one.
    const auto nurFall = [](auto f) {
        return [f](const VUkOSteuerFallBase& fall, const VukoXMLTransferheader*) { return f(fall); };
    };
    // Income tax: a field, the Vorsatz texts, the supplier.
    p.push_back({"Feld", Art::Est,
                 keinSatz([](VUkOSteuerFallBase& f, const std::string& t) { vuko::standin::feldWerte(f)[0].wert = t; }),
                 nurFall([](const VUkOSteuerFallBase& f) { return vuko::standin::feldWerte(f).at(0).wert; }),
                 "Feld 0100001"});
    // This text and the ones up to the supplier are members of the case, not numbered fields, so
    // the refusal names an element path without "Feld".
    p.push_back({"Copyright", Art::Est,
                 keinSatz([](VUkOSteuerFallBase& f, const std::string& t) { f.setCopyright(t); }),
                 nurFall([](const VUkOSteuerFallBase& f) { return f.getCopyright(); }), "Element Vorsatz/Copyright"});
    // The phone number belongs to the derived case type. The reference cast throws std::bad_cast
    // for another type, so this slot fits income tax cases only, both when writing and when
    // reading.
    p.push_back({"TeleNummer", Art::Est, keinSatz([](VUkOSteuerFallBase& f, const std::string& t) {
                     dynamic_cast<VUkOErklSteuerFall&>(f).setTeleNummer(t);
                 }),
                 nurFall([](const VUkOSteuerFallBase& f) {
                     return dynamic_cast<const VUkOErklSteuerFall&>(f).getTeleNummer();
                 }),
                 "Element Vorsatz/TeleNummer"});
    p.push_back(
        {"ID", Art::Est, keinSatz([](VUkOSteuerFallBase& f, const std::string& t) { f.steuerFallId.steuerId.id1 = t; }),
         nurFall([](const VUkOSteuerFallBase& f) { return f.steuerFallId.steuerId.id1; }), "Element Vorsatz/ID"});
    p.push_back({"StNr", Art::Est, keinSatz([](VUkOSteuerFallBase& f, const std::string& t) {
                     f.steuerFallId.steuerId.steuernummer = t;
                 }),
                 nurFall([](const VUkOSteuerFallBase& f) { return f.steuerFallId.steuerId.steuernummer; }),
                 "Element Vorsatz/StNr"});
    p.push_back({"IDEhefrau", Art::Est,
                 keinSatz([](VUkOSteuerFallBase& f, const std::string& t) { f.steuerFallId.steuerId.id2 = t; }),
                 nurFall([](const VUkOSteuerFallBase& f) { return f.steuerFallId.steuerId.id2; }),
                 "Element Vorsatz/IDEhefrau"});
    // The position in this array is the teil passed on: teil 2 replaces the postcode and expects
    // AbsPlz in the refusal.
    const char* const absender[] = {"AbsName", "AbsStr", "AbsPlz", "AbsOrt"};
    for (int teil = 0; teil < 4; ++teil) {
        p.push_back({absender[teil], Art::Est,
                     keinSatz([teil](VUkOSteuerFallBase& f, const std::string& t) { setzeLieferant(f, teil, t); }),
                     nurFall([teil](const VUkOSteuerFallBase& f) { return lieferantTeil(f, teil); }),
                     std::string("Element Vorsatz/") + absender[teil]});
    }
    // Advance return: a Kennzahl, the addresses, the client, the supplier.
    p.push_back({"Kz81", Art::Anmst,
                 keinSatz([](VUkOSteuerFallBase& f, const std::string& t) { anmst_test::setzeFeld(f, "81", t); }),
                 nurFall([](const VUkOSteuerFallBase& f) { return feldWert(f, "81"); }), "Feld 81"});
    // Pairs the ending of a field key with its element name. The 19 rows are used for both roles,
    // which gives 38 slots.
    const struct {
        const char* suffix;
        const char* element;
    } adresse[] = {{"_BEZEICHNUNG", "Bezeichnung"},
                   {"_NACHNAME", "Name"},
                   {"_VORNAME", "Vorname"},
                   {"_NAMENSVORSATZ", "Namensvorsatz"},
                   {"_NAMENSZUSATZ", "Namenszusatz"},
                   {"_STRASSE", "Str"},
                   {"_HAUSNUMMER", "Hausnummer"},
                   {"_HSNR_ZUSATZ", "HNrZusatz"},
                   {"_ANSCHRIFTEN_ZUSATZ", "AnschriftenZusatz"},
                   {"_ORT", "Ort"},
                   {"_PLZ", "PLZ"},
                   {"_AUSLANDS_PLZ", "AuslandsPLZ"},
                   {"_LAND", "Land"},
                   {"_POSTFACH_ORT", "PostfachOrt"},
                   {"_POSTFACH", "Postfach"},
                   {"_POSTFACH_PLZ", "PostfachPLZ"},
                   {"_GROSSKUNDEN_PLZ", "GKPLZ"},
                   {"_TELEFON", "Telefon"},
                   {"_EMAIL", "Email"}};
    for (const char* rolle : {"Berater", "Unternehmer"}) {
        // Wrapping one side in std::string makes this compare characters; two const char* would be
        // compared by address.
        const std::string praefix = rolle == std::string("Berater") ? "BERATER" : "UNTERNEHMER";
        for (const auto& a : adresse) {
            const std::string schluessel = praefix + a.suffix;
            // For Berater and _ORT the place reads "Feld BERATER_ORT (Element Berater/Ort)". The
            // last member marks digit slots: the four endings containing "PLZ" and _HAUSNUMMER.
            // _POSTFACH does not contain "PLZ" and so takes the full range of bytes.
            p.push_back(
                {schluessel, Art::Anmst, keinSatz([schluessel](VUkOSteuerFallBase& f, const std::string& t) {
                     anmst_test::setzeFeld(f, schluessel, t);
                 }),
                 nurFall([schluessel](const VUkOSteuerFallBase& f) { return feldWert(f, schluessel); }),
                 "Feld " + schluessel + " (Element " + rolle + "/" + a.element + ")",
                 std::string(a.suffix).find("PLZ") != std::string::npos || std::string(a.suffix) == "_HAUSNUMMER"});
        }
    }
    // None of these is marked as digits only, so even MANDANT_NUMMER has to carry letters and
    // special characters through writing and reading.
    const struct {
        const char* schluessel;
        const char* element;
    } mandant[] = {{"MANDANT_NAME", "Name"},
                   {"MANDANT_VORNAME", "Vorname"},
                   {"MANDANT_NUMMER", "MandantenNr"},
                   {"MANDANT_BEARBEITER_KENNZEICHEN", "Bearbeiterkennzeichen"}};
    for (const auto& m : mandant) {
        const std::string schluessel = m.schluessel;
        p.push_back({schluessel, Art::Anmst, keinSatz([schluessel](VUkOSteuerFallBase& f, const std::string& t) {
                         anmst_test::setzeFeld(f, schluessel, t);
                     }),
                     nurFall([schluessel](const VUkOSteuerFallBase& f) { return feldWert(f, schluessel); }),
                     "Feld " + schluessel + " (Element Mandant/" + m.element + ")"});
    }
    // The same four supplier parts as for income tax, but this document names them under another
    // element. The postcode is not limited to digits here, unlike the postcodes of the addresses.
    const char* const lieferant[] = {"Name", "Strasse", "PLZ", "Ort"};
    for (int teil = 0; teil < 4; ++teil) {
        p.push_back({std::string("DatenLieferant/") + lieferant[teil], Art::Anmst,
                     keinSatz([teil](VUkOSteuerFallBase& f, const std::string& t) { setzeLieferant(f, teil, t); }),
                     nurFall([teil](const VUkOSteuerFallBase& f) { return lieferantTeil(f, teil); }),
                     std::string("Element DatenLieferant/") + lieferant[teil]});
    }
    // Phone and e-mail of the supplier are fields of the case and not parts of the DatenLieferant
    // object, so they go through setzeFeld and are refused by field key.
    for (const char* schluessel : {"DATENLIEFERANT_TELEFON", "DATENLIEFERANT_EMAIL"}) {
        const std::string s = schluessel;
        p.push_back({s, Art::Anmst,
                     keinSatz([s](VUkOSteuerFallBase& f, const std::string& t) { anmst_test::setzeFeld(f, s, t); }),
                     nurFall([s](const VUkOSteuerFallBase& f) { return feldWert(f, s); }), "Feld " + s});
    }
    // File transfer: the record's supplier fields, read back from the transfer header.
    const std::size_t positionen[] = {87, 132, 162, 167};
    // The fields lie end to end: 87 + 45 = 132, 132 + 30 = 162, 162 + 5 = 167. A width that is too
    // large would make one slot overwrite the start of the next.
    const std::size_t breiten[] = {45, 30, 5, 29};
    for (int teil = 0; teil < 4; ++teil) {
        const std::size_t pos = positionen[teil];
        const std::size_t breite = breiten[teil];
        // The text must not be longer than the field, or the unsigned subtraction for the blanks
        // wraps round. The test's three bytes fit even the narrowest field of 5, leaving 2 blanks.
        // All four slots share one reader and one place, since header and refusal treat the
        // supplier as a single element.
        p.push_back(
            {"Satz " + std::to_string(pos), Art::Ft,
             [pos, breite](VUkOSteuerFallBase&, MorvexDatensatzV07& satz, const std::string& t) {
                 // the whole field: the text, then blanks
                 ftintern_test::setze(satz, pos, t + std::string(breite - t.size(), ' '));
             },
             // The supplier's texts joined: Name;Strasse;;;;PLZ;Ort;;;
             [](const VUkOSteuerFallBase&, const VukoXMLTransferheader* kopf) { return kopf->getDatenlieferant(); },
             "Element TransferHeader/DatenLieferant"});
    }
    return p;
}

// The bytes the writers refuse when the input encoding is ISO-8859-15: those the readers'
// formal checks forbid; the advance-return reader and the header readers forbid tab, line
// feed and carriage return too.
bool verboten(int b, bool einzeilig = false) {
    // With einzeilig false, 0x09 is accepted; with true it is refused. 0x7F to 0x9F are refused
    // either way, and 0xA0 is the first accepted byte after them. Of the 256 bytes that makes 62
    // refused in the first case and 65 in the second.
    return (b < 0x20 && (einzeilig || (b != 0x09 && b != 0x0A && b != 0x0D))) || (b >= 0x7F && b <= 0x9F);
}

// The writer returns just a code, so its failure text is taken from the first error record in its
// log category. Old records must have been cleared before the write, or an earlier failure would
// be reported; with no error the result is empty.
std::string fehlerText() {
    for (const auto& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
        if (r.level == vuko::logger::Level::Error) return r.text;
    }
    return "";
}

class ZeichenJeFeld : public ::testing::Test {
protected:
    void SetUp() override {
        est_test::standardZustand();
        vuko::standin::resetDatensatzReader();
        vuko::standin::resetXPathMapping();
        // With the clock fixed, time stamps cannot vary from one write to the next.
        vuko::standin::setFixedNow(vuko::util::date::VukoDate(2013, 1, 2, 10, 11, 12));
        // The number has to be the one that estFall and anmstFall set as their manufacturer id.
        vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
        datei = vuko_test::temporaryDirectory() + "/zeichen_je_feld.bin";
        // The file transfer writer is given this path, so the file must exist before schreibe is
        // called for Ft.
        ftintern_test::schreibeDatei(datei, ftintern_test::datenBytes(20));
    }
    void TearDown() override {
        // Clock and mapping live outside the fixture object and would otherwise carry over into
        // later tests.
        vuko::standin::clearFixedNow();
        vuko::standin::resetXPathMapping();
    }

    // Describes the one field that estFall contains, on one form and for the same year, 2012. Both
    // tests call it before they write an income tax document.
    static void estDienst() {
        const vuko::common::Formular est1a("ESt1A", 1);
        est_test::registriereDienst({{"0100001", est1a}}, {est_test::Meta("0100001", 'X', 2012)}, {est1a});
    }

    // Contains exactly one field value, which the slot "Feld" relies on when it overwrites and
    // reads index 0.
    static std::unique_ptr<VUkOSteuerFallBase> estFall() {
        auto fall = est_test::neuerFall("2012", "9198011310010", "12345678901", "", {est_test::Wert("0100001", "w")});
        fall->setTestmerker("700000004");
        fall->setTransferTicket("2012031234567890123");
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        fall->setDatenLieferant(DatenLieferant("Name", "Str", "80331", "Ort"));
        fall->setCopyright("Copy");
        fall->setTeleNummer("T-1");
        return std::unique_ptr<VUkOSteuerFallBase>(fall.release());
    }

    // Also stands in as the case argument for file transfer slots, whose setters and readers
    // ignore it.
    static std::unique_ptr<VUkOSteuerFallBase> anmstFall() {
        auto fall = anmst_test::neuerFall("58", "201107", "YYYYZZ", 58);
        fall->setTestmerker("700000004");
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        fall->setDatenLieferant(DatenLieferant("Name", "Str", "80331", "Ort"));
        anmst_test::setzeFeld(*fall, "81", "100");
        return std::unique_ptr<VUkOSteuerFallBase>(fall.release());
    }

    // Writes the document of one kind with the given slots set: 0 and the text, or the
    // failure code and the failure text.
    // Slots that take digits only get zahl (when given).
    int schreibe(Art art, const std::vector<const Platz*>& gesetzt, const std::string& text, std::string& xml,
                 std::string& fehler, const std::string& zahl = std::string()) {
        // fehlerText returns the first error it finds, so records of the previous write have to go
        // first.
        vuko::standin::clearLogRecords();
        std::unique_ptr<VUkOSteuerFallBase> fall = art == Art::Est ? estFall() : anmstFall();
        MorvexDatensatzV07 satz = ftintern_test::beispielSatz();
        // The setters run in turn on the same case and record, so texts of several slots add up in
        // one document. In the refusal round zahl is empty, and digit slots receive the text with
        // the forbidden byte too.
        for (const Platz* p : gesetzt) p->setzen(*fall, satz, p->numerisch && !zahl.empty() ? zahl : text);
        // Emptied before the write so that a refusal can be checked for having put nothing into
        // it.
        xml.clear();
        if (art == Art::Est) {
            return steuerfall2xml(dynamic_cast<VUkOErklSteuerFall*>(fall.get()), "send-Auth", xml, fehler);
        }
        // Case, record and writer are all locals of this method, and the case and record are
        // declared first, so they outlive the writer.
        std::unique_ptr<MorvexXMLWriter> writer(
            art == Art::Anmst ? MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig")
                              : MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, datei, "send-Auth"));
        const int code = writer->erzeugeXML(xml);
        fehler = fehlerText();
        return code;
    }

    std::string datei;
};

TEST_F(ZeichenJeFeld, EveryByteInEverySlotIsRefusedNamingItOrReadBackEqual) {
    const std::vector<Platz> alle = plaetze();
    for (const Art art : {Art::Est, Art::Anmst, Art::Ft}) {
        if (art == Art::Est) estDienst();
        // Points into alle, which must stay unchanged while these pointers are in use.
        std::vector<const Platz*> eigene;
        for (const Platz& p : alle) {
            if (p.art == art) eigene.push_back(&p);
        }
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE("byte " + std::to_string(b));
            // The letters on both sides show a cut or a trim: if the text ended at the byte, the
            // "z" would be missing. Appending a char also keeps a NUL, which a C string would
            // lose.
            const std::string text = std::string("a") + static_cast<char>(b) + "z";
            // In a record field a NUL is padding: it ends the field's text.
            const std::string erwartet = art == Art::Ft && b == 0 ? "a" : text;
            // For Ft a NUL is forbidden by verboten but excepted here, because it comes back as
            // the end of the text: "a", NUL, "z" is read as "a".
            const bool abgewiesen = verboten(b, art != Art::Est) && !(art == Art::Ft && b == 0);
            if (abgewiesen) {
                // Each slot on its own: the refusal names it.
                for (const Platz* p : eigene) {
                    SCOPED_TRACE(p->name);
                    std::string xml;
                    std::string fehler;
                    EXPECT_NE(schreibe(art, {p}, text, xml, fehler), 0);
                    // The surrounding " in " and " (" pin both ends of the place, so "Feld 81" is
                    // not satisfied by a longer key that starts the same way.
                    EXPECT_NE(fehler.find(" in " + p->ort + " ("), std::string::npos) << fehler;
                    EXPECT_EQ(xml, "");
                }
                continue;
            }
            // All slots at once: written and read back equal. Slots that take digits only
            // join in for digits.
            std::vector<const Platz*> gesetzt;
            for (const Platz* p : eigene) {
                if (!p->numerisch || (b >= '0' && b <= '9')) gesetzt.push_back(p);
            }
            std::string xml;
            std::string fehler;
            // For the byte '5' this is "152". For a byte that is not a digit the text is built but
            // goes unused, as no digit slot is in the list then.
            const std::string zahl = std::string("1") + static_cast<char>(b) + "2";
            ASSERT_EQ(schreibe(art, gesetzt, text, xml, fehler, zahl), 0) << fehler;
            EXPECT_EQ(vuko_test::parseErrors(xml), "");
            std::unique_ptr<VUkOXMLReaderAdapter> adapter(
                VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_NDS, xml));
            if (art == Art::Ft) {
                VukoXMLTransferheader* kopf = nullptr;
                ASSERT_EQ(adapter->leseTransferHeader(kopf), 0) << VukoXMLReader::getLastErrors();
                ASSERT_NE(kopf, nullptr);
                // All four record fields hold the text.
                const std::string e = erwartet;
                // One reader call covers all four slots, since each returns the joined header
                // text. For the byte 'A' that is "aAz;aAz;;;;aAz;aAz;;;", for NUL "a;a;;;;a;a;;;".
                EXPECT_EQ(gesetzt.front()->lesen(*anmstFall(), kopf), e + ";" + e + ";;;;" + e + ";" + e + ";;;");
                // The header was handed out through the pointer by leseTransferHeader and is given
                // back through the library's own release.
                VukoXMLTransferheader::release(kopf);
                continue;
            }
            SteuerfallListe gelesen;
            AufzeichnendesPruefErgebnis pe;
            const int status = adapter->leseDatensaetze(gelesen, pe);
            // Both status values count as read here; the comparisons below decide whether the
            // content is right.
            ASSERT_TRUE(status == 0 || status == 3) << status << " " << VukoXMLReader::getLastErrors();
            ASSERT_EQ(gelesen.size(), 1u);
            for (const Platz* p : gesetzt) {
                EXPECT_EQ(p->lesen(**gelesen.begin(), nullptr), p->numerisch ? zahl : erwartet) << p->name;
            }
        }
    }
}

// The creation block's library texts: refused naming the attribute's path, or written and
// read by the parser as the ISO-8859-15 character of the byte; the reading entry reads the
// document.
TEST_F(ZeichenJeFeld, CreationBlockTextsAreRefusedOrWrittenWhole) {
    estDienst();
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE("byte " + std::to_string(b));
        const std::string text = std::string("1.") + static_cast<char>(b) + "0";
        for (const bool imNamen : {false, true}) {
            // One attribute carries the byte while the other keeps a plain value, so a refusal can
            // be tied to the right one. The library name also appears in the place for the
            // version, which is why it stays "vukobasis" there.
            vuko::standin::setVersionInfo(
                {SharedLibVersioninfoType{true, imNamen ? "1.0" : text, "", imNamen ? "lib" + text : "vukobasis", 1}});
            std::string xml;
            std::string fehler;
            // An empty slot list writes estFall as it stands, which leaves the version info as the
            // only thing that varies.
            const int code = schreibe(Art::Est, {}, "", xml, fehler);
            if (verboten(b)) {
                EXPECT_NE(code, 0);
                const std::string ort = imNamen
                                            ? "Attribut name von Element Erstellung/Vuko/Version/Lib"
                                            : "Attribut version von Element Erstellung/Vuko/Version/Lib (vukobasis)";
                EXPECT_NE(fehler.find(" in " + ort + " ("), std::string::npos) << fehler;
                continue;
            }
            ASSERT_EQ(code, 0) << fehler;
            std::u16string gelesen;
            EXPECT_EQ(
                vuko_test::parseErrors(xml,
                                       [&](const xercesc::DOMDocument& doc) {
                                           const xercesc::DOMNodeList* libs = doc.getElementsByTagNameNS(u"*", u"Lib");
                                           // A failed ASSERT leaves just this lambda; gelesen then
                                           // stays empty and the comparison further down fails as
                                           // well.
                                           ASSERT_EQ(libs->getLength(), 1u);
                                           const auto* lib = static_cast<const xercesc::DOMElement*>(libs->item(0));
                                           gelesen = lib->getAttribute(imNamen ? u"name" : u"version");
                                       }),
                "");
            const std::string quelle = imNamen ? "lib" + text : text;
            UErrorCode status = U_ZERO_ERROR;
            // The longest source is "lib" plus four bytes, and each ISO-8859-15 byte becomes one
            // UTF-16 unit, so 7 of the 16 are used at most.
            char16_t einheiten[16];
            UConverter* latin9 = ucnv_open("ISO-8859-15", &status);
            const int32_t laenge = ucnv_toUChars(latin9, reinterpret_cast<UChar*>(einheiten), 16, quelle.data(),
                                                 static_cast<int32_t>(quelle.size()), &status);
            ucnv_close(latin9);
            // Byte 0xA4 must arrive as the euro sign, U+20AC. Tab, line feed and carriage return
            // must arrive unchanged too, although an XML parser turns them into blanks when they
            // stand literally in an attribute; they pass only if written as character references.
            EXPECT_EQ(gelesen, std::u16string(einheiten, static_cast<std::size_t>(laenge)));
            std::unique_ptr<VUkOXMLReaderAdapter> adapter(
                VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_NDS, xml));
            SteuerfallListe liste;
            AufzeichnendesPruefErgebnis pe;
            const int gelesenStatus = adapter->leseDatensaetze(liste, pe);
            EXPECT_TRUE(gelesenStatus == 0 || gelesenStatus == 3) << gelesenStatus;
        }
    }
    // TearDown does not cover the version info, so the test puts it back itself.
    vuko::standin::resetVersionInfo();
}

}  // namespace
