// A process that reads all day: the advance-return example document read again and again
// through the reading entry (stand-ins as installed, the log cleared by the caller). Reports
// the resident memory gained per 1,000 reads after a warm-up: flat means 0.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "tests/consumer/ResidentMemory.h"

namespace {

void lies(const std::string& xml) {
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(
        vuko::xml::VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_NDS, xml));
    benchmark::DoNotOptimize(adapter->leseDatensaetze(liste, pruefergebnis));
    vuko::standin::clearLogRecords();
}

void BM_LeseDauerlauf(benchmark::State& state) {
    // The checked-in document beside this source (the build compiles it by its full path).
    const std::string quelle = __FILE__;
    std::ifstream in(quelle.substr(0, quelle.rfind('/')) + "/../tests/fixtures/examples/anmst_beispiel.xml",
                     std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (xml.empty()) {
        state.SkipWithError("example document not found");
        return;
    }
    for (int i = 0; i < 2000; ++i) lies(xml);  // warm-up: caches and recorders filled
    const long vorher = residentKib();
    long gelesen = 0;
    for (auto _ : state) {
        lies(xml);
        ++gelesen;
    }
    state.counters["KiB_je_1000_Lesungen"] =
        1000.0 * static_cast<double>(residentKib() - vorher) / static_cast<double>(gelesen);
}

}  // namespace

BENCHMARK(BM_LeseDauerlauf)->Iterations(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
