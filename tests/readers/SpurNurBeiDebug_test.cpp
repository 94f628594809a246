// Trace texts are built only when their level is on: reading with debug off makes no copies
// of element values for tracing. Counts the allocations the size of one large value.

#include <gtest/gtest.h>

#include "readers/DirektLesen.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "readers/anmst/AnmstTestDokument.h"
#include "readers/est/EstNdsTestDokumente.h"
#include "readers/est/EstXmlReaderTestSupport.h"
#include "readers/generic/GenericReaderTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoGenericXmlReader.h"

namespace {

// Allocations whose size lies in [untergrenze, obergrenze) while counting is on.
std::atomic<bool> zaehlen{false};
std::atomic<long> treffer{0};
std::size_t untergrenze = 0;
std::size_t obergrenze = 0;

}  // namespace

// The replacements hand out and take back malloc'd blocks; an optimising build that inlines
// them into their callers takes free() for a mismatch with new and warns.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t groesse) {
    if (zaehlen && groesse >= untergrenze && groesse < obergrenze) ++treffer;
    if (void* p = std::malloc(groesse == 0 ? 1 : groesse)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t groesse, const std::nothrow_t&) noexcept {
    if (zaehlen && groesse >= untergrenze && groesse < obergrenze) ++treffer;
    return std::malloc(groesse == 0 ? 1 : groesse);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

const std::size_t GROESSE = 200000;
const std::string WERT(GROESSE, 'w');

using namespace reader_test;

long kopienDesWerts(Leser leser, const std::string& xml) {
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    // A copy of the value itself takes GROESSE + 1 bytes; a text holding the value and more
    // (a trace line) takes more; copies of the whole document take more than the margin.
    untergrenze = GROESSE + 2;
    obergrenze = GROESSE + 400;
    treffer = 0;
    zaehlen = true;
    const long rc = liesDirekt(leser, xml, liste, pe);
    zaehlen = false;
    EXPECT_EQ(0, rc);
    EXPECT_EQ(1u, liste.size());
    return treffer;
}

struct Fall {
    const char* name;
    Leser leser;
    std::string xml;
    // Texts holding the value and more that the reading itself makes (the attribute
    // conversion's output buffer, at most); trace lines must not add to them.
    long ohneSpur;
    // Whether the reader writes this value into a debug line at all.
    bool spurMitWert;
};

std::string mdsVorsatzMitCopyright() {
    std::string vorsatz = mds_test::VORSATZ_STANDARD;
    vorsatz.replace(vorsatz.find("</Vorsatz>"), 10, "<Copyright>" + WERT + "</Copyright></Vorsatz>");
    return vorsatz;
}

}  // namespace

TEST(SpurNurBeiDebug, OhneDebugKeineKopienDerWerte) {
    vuko::standin::resetAll();
    vuko::standin::resetXPathMapping();
    vuko::standin::setXPathMapping(Unterfallart("MorvexErklaerungDaten"), "", vuko::service::XPathMappingDaten());
    const Fall faelle[] = {
        {"anmst_kennzahl", ANMST,
         anmst_test::dokument(anmst_test::block(
             anmst_test::anmeldung(anmst_test::steuerfall(anmst_test::faelle("<Kz81>" + WERT + "</Kz81>"))))),
         0, true},
        {"anmst_mandant", ANMST,
         anmst_test::dokument(anmst_test::block(anmst_test::anmeldung(
             anmst_test::steuerfall("<Mandant><Name>" + WERT + "</Name></Mandant>" + anmst_test::faelle())))),
         0, true},
        {"nds_feld", NDS,
         estnds_test::dokument(estnds_test::erklaerung("<Vordruck name=\"A\" lfdNr=\"1\"><Feld nr=\"0101\" index=\"1\" "
                                                       "wert=\"" +
                                                       WERT + "\"/></Vordruck>")),
         1, false},
        {"mds_feld", MDS, mds_test::felderDokument("<Feld nr=\"10\" index=\"1\" lfdNr=\"1\" wert=\"" + WERT + "\"/>"),
         1, true},
        {"mds_copyright", MDS, mds_test::dokument(mdsVorsatzMitCopyright(), mds_test::FELD_STANDARD), 0, true},
        {"generisch_text", GENERISCH,
         generic_test::dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                                {"<Datenabholung><Wert>" + WERT + "</Wert></Datenabholung>"}),
         0, false},
        {"generisch_attribut", GENERISCH,
         generic_test::dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                                {"<Datenabholung><Wert a=\"" + WERT + "\"/></Datenabholung>"}),
         1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vuko::standin::resetLoggers();
        const long ohneDebug = kopienDesWerts(f.leser, f.xml);
        EXPECT_LE(ohneDebug, f.ohneSpur);
        // With debug on, the readers that trace values do so (the count proves it can see them).
        vuko::standin::setAllDebugEnabled(true);
        const long mitDebug = kopienDesWerts(f.leser, f.xml);
        vuko::standin::resetLoggers();
        if (f.spurMitWert) {
            EXPECT_LT(ohneDebug, mitDebug);
        }
    }
    vuko::standin::resetXPathMapping();
}
