// Every exported function that returns a code returns one when an allocation fails: this
// executable replaces the global allocation functions, runs each entry point once to count
// its allocations, then once for every N with the Nth allocation failing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <regex>
#include <sstream>
#include <string>

#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

// Armed only around the call under test; gtest's own allocations are not counted.
bool armed = false;
// Allocations since the last Counted began, the failed one included. The value outlives the call,
// so that the run without failure can supply the total.
long counted = 0;
long failAt = 0;  // 0: no allocation fails

// The counter moves only while armed is true, because the test short-circuits. Equality makes
// exactly one allocation fail: with failAt 3 the first two succeed, the third throws and the
// fourth succeeds again, so the code's recovery path can allocate. With failAt 0 nothing matches,
// as the counter is at least 1 when compared.
void* allocate(std::size_t size) {
    if (armed && ++counted == failAt) {
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like exhausted memory; operator new must give a
    // non-null pointer for size zero too.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

// Shares the counter with allocate, so over-aligned requests take their place in the same
// numbering.
void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (armed && ++counted == failAt) {
        throw std::bad_alloc();
    }
    const std::size_t a = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally
    // requires: 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
// The nothrow forms go through the same counter, but an injected failure reaches their caller as
// null instead of an exception.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
// Every form of delete ends in free, which accepts memory from both malloc and aligned_alloc. The
// new and delete forms must stay replaced together, or a block could be released by an allocator
// that did not supply it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

// A written document without the values that depend on the clock.
std::string ohneUhrzeit(const std::string& xml) {
    // The element stays and only its digits go: <Erstellzeit>120501</Erstellzeit> becomes
    // <Erstellzeit/>. Two runs in different seconds therefore still compare equal.
    static const std::regex zeit("<Erstell(datum|zeit)>[0-9]*</Erstell(datum|zeit)>");
    return std::regex_replace(xml, zeit, "<Erstell$1/>");
}

// What one call gave: its code and what it handed out, as text.
struct Outcome {
    // The tests also use code 0 with an explanatory text to report a broken rule: it equals the
    // code of a successful reference run, so the differing text makes the comparison fail.
    long code;
    std::string output;
};

// Brackets the entry point's call inside a run, so that the test's own allocations before
// and after it are neither counted nor failed.
class Counted {
public:
    // The counter restarts before arming, so the numbering begins at 1 with the first allocation
    // of the bracketed call.
    Counted() {
        counted = 0;
        armed = true;
    }
    // Runs during stack unwinding as well, so an exception leaving the call finds the counting
    // switched off before a handler outside the bracket allocates.
    ~Counted() { armed = false; }
};

class AllocationFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }

    // Runs call once to count its allocations and keep its outcome, then with each allocation
    // failing in turn: no exception may escape, the result is a failure code or the result of
    // the run without failure, and then what it hands out is exactly what that run handed out.
    void everyAllocationFails(const std::function<Outcome()>& call) {
        Outcome reference;
        long total = 0;
        // failAt still holds the last n of an earlier test, and the reference run must not fail
        // any allocation.
        failAt = 0;
        reference = call();
        // Read before the next run, whose Counted sets the counter back to zero.
        total = counted;
        ASSERT_GE(reference.code, 0) << reference.output;
        ASSERT_GT(total, 0);
        long failuresSeen = 0;
        for (long n = 1; n <= total; ++n) {
            vuko::standin::clearLogRecords();
            Outcome outcome{0, ""};
            bool escaped = false;
            std::string what;
            // Set before the call, but without effect until the call creates its Counted; the
            // preparations inside the lambda always succeed.
            failAt = n;
            try {
                outcome = call();
            } catch (const std::exception& e) {
                escaped = true;
                what = e.what();
            } catch (...) {
                escaped = true;
                what = "unknown exception";
            }
            armed = false;
            if (escaped) {
                ADD_FAILURE() << "allocation " << n << " of " << total << ": exception escaped: " << what;
                continue;
            }
            // An equal code means that the failed allocation was absorbed or made no difference,
            // so the output must match in full. With another code the output is not compared here;
            // what must hold for it is checked inside the individual lambda.
            if (outcome.code == reference.code) {
                EXPECT_EQ(reference.output, outcome.output) << "allocation " << n << " of " << total;
            } else {
                EXPECT_NE(0, outcome.code) << "allocation " << n << " of " << total;
                ++failuresSeen;
            }
        }
        // The failures must have reached the calls at all.
        EXPECT_GT(failuresSeen, 0);
    }
};

// A missing header appears as a dash, so null and an empty value give different texts. A transfer
// header alone gives, for example, MorvexErklaerung|ESt|send-Auth|-.
std::string headerText(VukoXMLTransferheader* th, VukoXMLNutzdatenHeader* ndh) {
    std::ostringstream out;
    out << (th != nullptr ? th->getVerfahren() + "|" + th->getDatenart() + "|" + th->getXmlVorgang() : "-") << "|"
        << (ndh != nullptr ? ndh->getNutzdatenTicket() : "-");
    return out.str();
}

const std::string DOKUMENT = selectiontest::dokument("MorvexErklaerung", "ESt");

TEST_F(AllocationFailureTest, ReadFromString) {
    everyAllocationFails([] {
        VukoXMLTransferheader* th = nullptr;
        VukoXMLNutzdatenHeader* ndh = nullptr;
        long code = 0;
        {
            // The inner block ends the counting before the owners and the result text are built.
            Counted c;
            code = VukoXMLReader::readFromString(DOKUMENT, &th, &ndh);
        }
        // The caller owns the headers handed out; taking them over at once frees them on every
        // return path.
        std::unique_ptr<VukoXMLTransferheader> t(th);
        std::unique_ptr<VukoXMLNutzdatenHeader> n(ndh);
        // A failure code must come with two null pointers, even if the first header was complete
        // when the allocation failed.
        if (code != 0 && (th != nullptr || ndh != nullptr)) {
            return Outcome{0, "a header handed out with code " + std::to_string(code)};
        }
        return Outcome{code, headerText(th, ndh)};
    });
}

TEST_F(AllocationFailureTest, CreateTransferHeaderString) {
    everyAllocationFails([] {
        std::string fehlertext;
        std::string nachricht = DOKUMENT;
        boost::shared_ptr<VukoXMLTransferheader> alt;
        // The arguments are built ahead of the bracket, so that their own allocations do not enter
        // the total.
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
        // The message is input and output at once; after a failure it must still be the original
        // document, not a partly changed one.
        if (code != 0 && nachricht != DOKUMENT) {
            return Outcome{0, "the text was changed with code " + std::to_string(code)};
        }
        return Outcome{code, nachricht};
    });
}

TEST_F(AllocationFailureTest, AdapterWithSchemaChecking) {
    const std::string xml = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    everyAllocationFails([&xml] {
        // Declared outside the bracket, so the adapter, the list and the collector are destroyed
        // with counting off.
        std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter;
        VukoXMLTransferheader* kopie = nullptr;
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pruefergebnis;
        long rc = 0;
        int status = 1;
        {
            Counted c;
            try {
                // Only the construction of the adapter object itself may fail with bad_alloc.
                adapter.reset(vuko::xml::VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_UNBEKANNT, xml));
            } catch (const std::bad_alloc&) {
                // Disarmed first, because the result is constructed before the bracket's
                // destructor runs. Code 1 makes the run count as a reported failure.
                armed = false;
                return Outcome{1, ""};
            }
            // Construction, header and records share one count, so n moves through all three
            // steps. A bad_alloc from this call or a later one is not caught here and is reported
            // as escaped.
            rc = adapter->leseTransferHeader(kopie);
            if (rc == 0) {
                adapter->aktiviereSchemapruefung(true);
                status = adapter->leseDatensaetze(liste, pruefergebnis);
            }
        }
        std::unique_ptr<VukoXMLTransferheader> k(kopie);
        if (rc != 0) {
            return Outcome{rc, ""};
        }
        // The number of cases and findings is part of the comparison, so a run that reports
        // success but loses a case is noticed.
        const std::string text = headerText(kopie, nullptr) + "|" + std::to_string(liste.size()) + "|" +
                                 std::to_string(pruefergebnis.befunde().size());
        liste.clear();
        return Outcome{status, text};
    });
}

TEST_F(AllocationFailureTest, CheckXML) {
    const std::string xsd = vuko_test::fixturePath("parsing/validator_liste.xsd");
    const std::string xml =
        "<?xml version=\"1.0\"?><Liste xmlns=\"urn:test:liste\"><Eintrag>1</Eintrag></Liste>";
    everyAllocationFails([&] {
        char* text = nullptr;
        long code = 0;
        {
            Counted c;
            code = CheckXML(0, xml.c_str(), xsd.c_str(), &text);
        }
        // Copied before the buffer is released; the caller frees it with delete[], and a null text
        // becomes an empty message.
        const std::string message = text != nullptr ? text : "";
        delete[] text;
        return Outcome{code, message};
    });
}

std::unique_ptr<vuko::data::VUkOErklSteuerFall> einFall() {
    auto fall = est_test::neuerFall("2006", "9198011310010", "", "", {est_test::Wert("0100", "1")});
    est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}}, {est_test::Meta("0100")},
                                {vuko::common::Formular("A", 1)});
    return fall;
}

TEST_F(AllocationFailureTest, Steuerfall2xml) {
    // All runs write the same case, so a run that altered it could make later outcomes differ from
    // the reference.
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall = einFall();
    everyAllocationFails([&fall] {
        std::string xml;
        std::string fehler;
        const std::string vorgang = "send-Auth";
        long code = 0;
        {
            Counted c;
            code = steuerfall2xml(fall.get(), vorgang, xml, fehler);
        }
        // A failed call must leave the output empty, so that no partial document can be taken for
        // a finished one.
        if (code != 0 && !xml.empty()) {
            return Outcome{0, "a document with code " + std::to_string(code)};
        }
        return Outcome{code, ohneUhrzeit(xml)};
    });
}

// A fresh writer for every run: the operation is asked once per writer.
TEST_F(AllocationFailureTest, WriterOperation) {
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall = einFall();
    everyAllocationFails([&fall] {
        // The writer is created before counting begins; only the allocations of erzeugeXML are
        // made to fail.
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-Auth"));
        std::string xml;
        long code = 0;
        {
            Counted c;
            code = writer->erzeugeXML(xml);
        }
        return Outcome{code, ohneUhrzeit(xml)};
    });
}

}  // namespace
