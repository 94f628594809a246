// Reading filing documents through the reading entry (adapter: encoding check, header
// reading, the built-in reader into a case list) beside a bare Xerces SAX2 parse of the
// same bytes (namespaces on, no-op handler), and beside libxml2's SAX parser as a second
// reference where it is built in. Income-tax returns of 1,000 / 10,000 / 100,000 field
// values, advance-return lists of 1,000 / 10,000 cases, and the typical filing of one case: an
// advance return, an income-tax return of 20 field values.
#include <memory>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLUni.hpp>

#ifdef VUKOXML_BENCH_LIBXML2
#include <libxml/parser.h>
#endif

#include "BenchDokumente.h"
#include "HeapMessung.h"
#include "SideBySide.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/XercesClient.h"

namespace {

// The bare parse: a fresh SAX2 reader with namespaces on and a handler that does nothing.
void bareSax2(const std::string& xml) {
    xercesc::DefaultHandler handler;
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "bench");
    reader->parse(input);
}

#ifdef VUKOXML_BENCH_LIBXML2
void nothingNs(void*, const xmlChar*, const xmlChar*, const xmlChar*, int, const xmlChar**, int, int, const xmlChar**) {
}
void nothingEndNs(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void nothingText(void*, const xmlChar*, int) {}

void libxml2Sax(const std::string& xml) {
    xmlSAXHandler handler{};
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = nothingNs;
    handler.endElementNs = nothingEndNs;
    handler.characters = nothingText;
    xmlSAXUserParseMemory(&handler, nullptr, xml.data(), static_cast<int>(xml.size()));
}
#endif

struct Input {
    std::string xml;
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    vuko::xml::input_type_t typ = vuko::xml::INPUT_TYPE_NDS;
    std::size_t erwarteteFaelle = 1;
    bool bereit = false;
};

// The reading entry as a caller uses it; a run that does not read every case ends the bench.
void lesen(Input& input) {
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(
        vuko::xml::VUkOXMLReaderAdapter::createAdapter(input.typ, input.xml));
    const int status = adapter->leseDatensaetze(input.liste, input.pruefergebnis);
    if (status != 0 || input.liste.size() != input.erwarteteFaelle) {
        std::fprintf(stderr, "reader: status %d, %zu cases\n", status, input.liste.size());
        std::exit(1);
    }
}

void aufraeumen(Input& input) {
    input.liste.clear();
    input.pruefergebnis = AufzeichnendesPruefErgebnis();
    vuko::standin::clearLogRecords();
}

void paare(const std::string& gruppe, long groesse, const std::function<void(Input&)>& erzeugen) {
    std::shared_ptr<Input> input(new Input());
    sidebyside::Pair p;
    p.group = gruppe;
    p.size = groesse;
    p.library = "adapter";
    p.baseline = "Xerces SAX2";
    p.prepare = [input, erzeugen] {
        if (input->bereit) return;
        erzeugen(*input);
        input->bereit = true;
    };
    p.runLibrary = [input] { lesen(*input); };
    p.afterLibrary = [input] { aufraeumen(*input); };
    p.runBaseline = [input] { bareSax2(input->xml); };
    sidebyside::add(p);
#ifdef VUKOXML_BENCH_LIBXML2
    sidebyside::Pair ref = p;
    ref.group = gruppe + " libxml2";
    ref.baseline = "libxml2 SAX";
    ref.instructions = false;
    ref.runBaseline = [input] { libxml2Sax(input->xml); };
    sidebyside::add(ref);
#endif
}

constexpr double MIB = 1024.0 * 1024.0;

// Peak heap growth of one read of n advance returns, against the document's bytes; and what
// the read leaves held: the case list (its result) and the logger's kept records.
void BM_LeseSpeicher(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Input input;
    input.xml = benchdokumente::anmstDokument(n);
    input.typ = vuko::xml::INPUT_TYPE_UNBEKANNT;
    input.erwarteteFaelle = static_cast<std::size_t>(n);
    // A first read outside the measurement fills what is made once per process.
    lesen(input);
    aufraeumen(input);
    long long spitze = 0;
    long long gehalten = 0;
    long long protokoll = 0;
    for (auto _ : state) {
        heapmessung::beginne();
        lesen(input);
        spitze = heapmessung::spitze();
        gehalten = heapmessung::wachstum();
        vuko::standin::clearLogRecords();
        protokoll = gehalten - heapmessung::wachstum();
        heapmessung::beende();
        aufraeumen(input);
    }
    const double dokument = static_cast<double>(input.xml.size());
    state.counters["Dokument_MiB"] = dokument / MIB;
    state.counters["Spitze_MiB"] = static_cast<double>(spitze) / MIB;
    state.counters["Spitze_zu_Dokument"] = static_cast<double>(spitze) / dokument;
    state.counters["Faelle_MiB"] = static_cast<double>(gehalten - protokoll) / MIB;
    state.counters["Protokoll_MiB"] = static_cast<double>(protokoll) / MIB;
}

BENCHMARK(BM_LeseSpeicher)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    vuko::vukoxml::xerces::XercesClient plattform;
    vuko::standin::resetLoggers();
    // The basis stand-in records every call on a case for the tests; a real basis library
    // does not, so the bench switches the recording off.
    vuko::standin::setAufrufeAufzeichnen(false);
    paare("reader one case ESt (fields)", 20, [](Input& input) { input.xml = benchdokumente::estDokument(20); });
    paare("reader one case Anmst (cases)", 1, [](Input& input) {
        input.xml = benchdokumente::anmstDokument(1);
        input.typ = vuko::xml::INPUT_TYPE_UNBEKANNT;
    });
    for (long n : {1000L, 10000L, 100000L}) {
        paare("reader ESt (fields)", n,
              [n](Input& input) { input.xml = benchdokumente::estDokument(static_cast<int>(n)); });
    }
    for (long n : {1000L, 10000L}) {
        paare("reader Anmst (cases)", n, [n](Input& input) {
            input.xml = benchdokumente::anmstDokument(static_cast<int>(n));
            input.typ = vuko::xml::INPUT_TYPE_UNBEKANNT;
            input.erwarteteFaelle = static_cast<std::size_t>(n);
        });
    }
    return sidebyside::main(argc, argv, "reader_bench");
}
