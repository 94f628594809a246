// Built against the installed package: reads one filing document many times through the
// reading entry, as a process that runs all day would, and checks that its resident memory
// stays flat once warm. Prints the growth per 1,000 reads after the warm-up.
//   flat_memory <document> <reads> <allowed growth in KiB, 0: report only>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "ResidentMemory.h"

namespace {

// A caller's collector that counts the findings.
class Befunde : public PruefErgebnis {
public:
    bool addFehler(const RegelId&, const PruefErgebnisId&, int, const std::string&, int, int,
                   const std::string&) override {
        ++anzahl;
        return true;
    }
    std::string toString() const override { return std::to_string(anzahl) + " findings"; }
    bool setSteuerfall(vuko::data::VUkOSteuerFallBase*) override { return true; }
    bool clearSteuerfall() override { return true; }
    long anzahl = 0;
};

bool lies(const std::string& xml) {
    vuko::data::SteuerfallListe liste;
    Befunde pruefergebnis;
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(
        vuko::xml::VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_NDS, xml));
    const int status = adapter->leseDatensaetze(liste, pruefergebnis);
    // The log is the caller's to clear; its own bound is checked apart.
    vuko::standin::clearLogRecords();
    return status == 0 && liste.size() == 3 && pruefergebnis.anzahl == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: flat_memory <document> <reads> <allowed growth in KiB, 0: report only>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const long reads = std::atol(argv[2]);
    const long allowed = std::atol(argv[3]);
    const long warmup = reads / 10;
    long before = 0;
    for (long i = 0; i < reads; ++i) {
        if (i == warmup) before = residentKib();
        if (!lies(xml)) {
            std::fprintf(stderr, "read %ld failed\n", i);
            return 1;
        }
    }
    const long growth = residentKib() - before;
    std::printf("%ld reads: resident memory %+ld KiB after the first %ld (%.1f KiB per 1,000 reads)\n", reads, growth,
                warmup, 1000.0 * static_cast<double>(growth) / static_cast<double>(reads - warmup));
    if (allowed > 0 && growth > allowed) {
        std::fprintf(stderr, "memory grew by %ld KiB, more than %ld KiB\n", growth, allowed);
        return 1;
    }
    return 0;
}
