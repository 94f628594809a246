// The internal file-transfer document through its writer, for data files of 1 MiB and
// 64 MiB: time per document, and the peak of live heap memory while one document is made,
// counted by replacing the global allocation functions.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "SideBySide.h"
#include "vukobasis/MorvexDatensatzV07.h"
#include "vukoutil/BaseEncode.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "writers/MorvexFTinternXML.h"

namespace {

// Both counters are constant-initialised, so they are ready even for allocations made while other
// global objects are being constructed. They are atomic because any thread may allocate.
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* allocate(std::size_t size) {
    // malloc(0) may return null, but operator new has to return a usable pointer, so at least one
    // byte is requested.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    // The usable size is counted, not the requested one, because release() gets just the pointer
    // and must subtract exactly what was added. The atomic addition returns the new total, so now
    // is the value this allocation produced.
    const long long now = liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = peakBytes.load();
    // Raises the peak without a lock. A failed exchange loads the current peak: with now = 120 and
    // peak = 100, if another thread has stored 130 in between, peak becomes 130 and the loop ends
    // without lowering it.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void release(void* p) {
    if (p != nullptr) {
        // The size has to be read before free(), after which the block may no longer be asked for
        // it.
        liveBytes -= static_cast<long long>(malloc_usable_size(p));
        std::free(p);
    }
}

}  // namespace

// These forms are replaced as a set, so that each block counted by allocate() is also uncounted by
// release(). Code that calls malloc directly does not show in the counters.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so a bad_alloc leaving it would end the program; it is turned into
    // the null result that nothrow callers expect.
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
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
// The size passed in is ignored, since release() looks up the usable size that was counted.
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

// Fixed values, so documents of different runs differ only through the data file.
MorvexDatensatzV07 datensatz() {
    MorvexDatensatzV07 satz;
    satz.setFeld(4, "07");
    satz.setFeld(6, "9198");
    satz.setFeld(26, "2011");
    satz.setFeld(46, "VV");
    satz.setFeld(56, "0001");
    satz.setFeld(83, "74931");
    satz.setFeld(88, "Steuerbuero Mueller");
    satz.setFeld(163, "80331");
    satz.setFeld(168, "Muenchen");
    satz.setFeld(247, "PRODUKT");
    satz.setFeld(257, "700000004");
    return satz;
}

// A data file of the given size with every byte value, in a directory of its own.
std::string datenDatei(std::size_t groesse) {
    const std::filesystem::path verzeichnis = std::filesystem::temp_directory_path() / "vukoxml-ftintern-bench";
    std::filesystem::create_directories(verzeichnis);
    // The size is part of the name, so files of different sizes can exist side by side; a file of
    // the same size is overwritten.
    const std::string pfad = (verzeichnis / ("daten-" + std::to_string(groesse) + ".bes")).string();
    std::ofstream datei(pfad, std::ios::binary | std::ios::trunc);
    std::vector<char> block(1 << 16);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // 131 is odd, so 256 consecutive indices give each byte value exactly once; the sequence
        // starts 7, 138, 13.
        block[i] = static_cast<char>((i * 131 + 7) % 256);
    }
    for (std::size_t geschrieben = 0; geschrieben < groesse; geschrieben += block.size()) {
        // The last write is cut to what is left: 100,000 bytes are written as 65,536 and 34,464.
        // The counter still advances by a whole block, which ends the loop.
        const std::size_t n = std::min(block.size(), groesse - geschrieben);
        datei.write(block.data(), static_cast<std::streamsize>(n));
    }
    return pfad;
}

// Removes the data file and, once empty, its directory.
void entferne(const std::string& pfad) {
    // The error_code overloads do not throw on file system errors, which matters because ~Datei
    // calls this function.
    std::error_code ignoriert;
    std::filesystem::remove(pfad, ignoriert);
    // remove() deletes a directory only when it is empty; while a file of another size is still
    // there, the call fails and the directory stays.
    std::filesystem::remove(std::filesystem::path(pfad).parent_path(), ignoriert);
}

void BM_FTinternWriter(benchmark::State& state) {
    const std::size_t groesse = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string pfad = datenDatei(groesse);
    const MorvexDatensatzV07 satz = datensatz();
    const double base64 = static_cast<double>(vuko::vukoutil::BaseEncode::Base64EncodedLength(groesse, 64));
    long long spitze = 0;
    std::size_t laenge = 0;
    for (auto _ : state) {
        const long long vorher = liveBytes.load();
        // The peak is set back to the present level, so that the later difference is the growth
        // within this iteration; the record and the path, made earlier, are not part of it.
        peakBytes.store(vorher);
        {
            std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
                vuko::vukoxml::MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, pfad, "send-Auth"));
            std::string xml;
            if (writer->erzeugeXML(xml) != 0) {
                state.SkipWithError("erzeugeXML failed");
                // Leaving by break still reaches the removal of the data file below the loop.
                break;
            }
            laenge = xml.size();
            benchmark::DoNotOptimize(xml.data());
        }
        // The writer and the text are gone by now, but peakBytes keeps its highest value. The
        // largest growth of all iterations is reported.
        spitze = std::max(spitze, peakBytes.load() - vorher);
    }
    entferne(pfad);
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(groesse));
    state.counters["xml_MiB"] = static_cast<double>(laenge) / (1 << 20);
    state.counters["base64_MiB"] = base64 / (1 << 20);
    state.counters["peak_heap_MiB"] = static_cast<double>(spitze) / (1 << 20);
    state.counters["peak_per_base64"] = static_cast<double>(spitze) / base64;
    // Unlike the heap peak this covers the whole process since its start, including benchmarks
    // that ran earlier. It is in KiB, hence the division by 1024.
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    state.counters["maxrss_MiB"] = static_cast<double>(nutzung.ru_maxrss) / 1024.0;
}

// The NDatei element alone: reading and encoding the data file into the document's DOM,
// without serialising it.
void BM_FTinternNDatei(benchmark::State& state) {
    const std::size_t groesse = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string pfad = datenDatei(groesse);
    const MorvexDatensatzV07 satz = datensatz();
    const double base64 = static_cast<double>(vuko::vukoutil::BaseEncode::Base64EncodedLength(groesse, 64));
    long long spitze = 0;
    long long bleibend = 0;
    for (auto _ : state) {
        const long long vorher = liveBytes.load();
        {
            const vuko::vukoxml::MorvexFTinternXML dokument(satz, pfad, "send-Auth");
            // Reset after the constructor, so its temporary memory does not count. What the
            // document keeps does count, because vorher was read before it was built.
            peakBytes.store(liveBytes.load());
            const long long vorElement = liveBytes.load();
            benchmark::DoNotOptimize(dokument.erzeugeNDateiElement());
            // The bytes still allocated once the call has returned, in contrast to the peak during
            // it; the value of the last iteration is reported.
            bleibend = liveBytes.load() - vorElement;
            spitze = std::max(spitze, peakBytes.load() - vorher);
        }
    }
    entferne(pfad);
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(groesse));
    state.counters["peak_heap_MiB"] = static_cast<double>(spitze) / (1 << 20);
    state.counters["peak_per_base64"] = static_cast<double>(spitze) / base64;
    state.counters["kept_per_base64"] = static_cast<double>(bleibend) / base64;
}

// The arguments are MiB and are shifted to bytes in the functions. Real time is used because
// waiting for the file takes no CPU time and would otherwise be left out.
BENCHMARK(BM_FTinternNDatei)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FTinternWriter)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time baseline: reading the data file in chunks into a buffer of its size and
// Base64-encoding it (lines of 64) into another, neither filled before, beside the writer
// making the whole document from the same file.
void leseUndKodiere(const std::string& pfad) {
    // Opened at the end so that tellg() gives the file size; seekg(0) then goes back for reading.
    std::ifstream datei(pfad, std::ios::binary | std::ios::ate);
    const std::size_t groesse = static_cast<std::size_t>(datei.tellg());
    datei.seekg(0);
    std::unique_ptr<char[]> inhalt(new char[groesse == 0 ? 1 : groesse]);
    const std::size_t stueck = 64 * 1024;
    std::size_t gelesen = 0;
    // Stops at the full size or at a failed read. gcount() adds what really arrived, so gelesen
    // never exceeds the bytes present in the buffer, and only those are encoded.
    while (gelesen < groesse && datei) {
        datei.read(inhalt.get() + gelesen, static_cast<std::streamsize>(std::min(stueck, groesse - gelesen)));
        gelesen += static_cast<std::size_t>(datei.gcount());
    }
    std::unique_ptr<char[]> text(new char[vuko::vukoutil::BaseEncode::Base64EncodedLength(gelesen, 64) + 1]);
    // The length is passed as int; 64 MiB, or 67,108,864 bytes, fits well below the limit of
    // 2,147,483,647.
    const int n = vuko::vukoutil::BaseEncode::Base64Encode(
        text.get(), reinterpret_cast<const unsigned char*>(inhalt.get()), static_cast<int>(gelesen), 64);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(text.get());
}

// Ties the data file to its users: the lambdas share one object, and the file is removed when the
// last of them is gone. The path stays empty until prepare has run, and then there is nothing to
// remove.
struct Datei {
    std::string pfad;
    ~Datei() {
        if (!pfad.empty()) entferne(pfad);
    }
};

void zeitvergleich(long mib) {
    std::shared_ptr<Datei> datei(new Datei());
    sidebyside::Pair p;
    p.group = "FTintern writer (MiB)";
    p.size = mib;
    p.library = "FTintern writer";
    p.baseline = "read + Base64";
    // Writing the file belongs to the preparation, and both runs then read that same file.
    p.prepare = [datei, mib] { datei->pfad = datenDatei(static_cast<std::size_t>(mib) << 20); };
    p.runLibrary = [datei] {
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeMorvexFTinternWriter(datensatz(), datei->pfad, "send-Auth"));
        std::string xml;
        // There is no benchmark::State here to report a failure through, so the whole program
        // stops with status 1.
        if (writer->erzeugeXML(xml) != 0) std::exit(1);
        benchmark::DoNotOptimize(xml.data());
    };
    p.runBaseline = [datei] { leseUndKodiere(datei->pfad); };
    sidebyside::add(p);
}

}  // namespace

int main(int argc, char** argv) {
    // Only adds the pairs; no data file is written until a prepare step runs.
    for (long mib : {1L, 64L}) zeitvergleich(mib);
    return sidebyside::main(argc, argv, "ftintern_bench");
}
