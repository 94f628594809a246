// Writing lists of advance returns through the writer interface: time per case and peak
// heap memory, the latter compared with a bare Xerces DOM that holds the same document.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "BenchDokumente.h"
#include "HeapMessung.h"
#include "SideBySide.h"
#include "vukoxml/XercesClient.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/MorvexXMLWriter.h"

namespace {

using namespace benchdokumente;

// The element serialised by bare Xerces into ISO-8859-15 bytes, the baseline's text.
std::string alsLatin9(xercesc::DOMImplementation* impl, xercesc::DOMElement* element) {
    using namespace xercesc;
    // The argument is only the initial capacity; the buffer grows with the output.
    MemBufFormatTarget target(1023);
    DOMLSSerializer* serializer = impl->createLSSerializer();
    DOMLSOutput* ausgabe = impl->createLSOutput();
    // Xerces expects a zero-terminated UTF-16 string here. ISO-8859-15 is named explicitly so that
    // the text is not written in another encoding.
    const XMLCh kodierung[] = {u'I', u'S', u'O', u'-', u'8', u'8', u'5', u'9', u'-', u'1', u'5', 0};
    ausgabe->setEncoding(kodierung);
    ausgabe->setByteStream(&target);
    serializer->write(element, ausgabe);
    // Copies by length while the target still owns the bytes; the buffer goes when the function
    // returns.
    std::string text(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
    // Objects made by the DOM implementation are given back with release, not with delete.
    ausgabe->release();
    serializer->release();
    return text;
}

// The bare counterpart: the same document as a Xerces DOM of its own (deep copy of a
// parsed copy, so that only the new DOM is counted), serialised once into a text.
// Returns the peak of building and serialising it, and the DOM alone in domAllein.
std::size_t bareDomSpitze(const std::string& xml, std::size_t& domAllein) {
    using namespace xercesc;
    xercesc::DOMDocument* quelle = nullptr;
    {
        // The parser lives in a block of its own so that its memory is gone before the measurement
        // begins; the adopted document outlives it and belongs to this function.
        XercesDOMParser parser;
        parser.setDoNamespaces(true);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        // The source reads the bytes of xml in place, so xml must stay unchanged during the parse.
        // The last argument is just a name for the input.
        MemBufInputSource eingabe(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "bench");
        parser.parse(eingabe);
        quelle = parser.adoptDocument();
    }
    // Asks for an implementation with the Load/Save feature, which supplies the serializer used by
    // alsLatin9.
    const XMLCh ls[] = {u'L', u'S', 0};
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(ls);

    // Starts only now, so that the parsed source document does not count.
    heapmessung::beginne();
    xercesc::DOMDocument* ziel = impl->createDocument();
    // A node belongs to the document that created it, so it has to be imported before it can be
    // appended here; true copies the whole subtree.
    ziel->appendChild(ziel->importNode(quelle->getDocumentElement(), true));
    // Has to be read before serialising, which adds buffers and the text to the growth.
    domAllein = static_cast<std::size_t>(heapmessung::wachstum());
    const std::string text = alsLatin9(impl, ziel->getDocumentElement());
    // Covers the DOM and the serialising together, since the DOM is still held while the text is
    // made.
    const std::size_t ergebnis = static_cast<std::size_t>(heapmessung::spitze());
    heapmessung::beende();
    benchmark::DoNotOptimize(text.data());
    ziel->release();
    quelle->release();
    return ergebnis;
}

constexpr double MIB = 1024.0 * 1024.0;

// Times only the writer on a list built beforehand, then measures the heap in a separate run, so
// that the accounting does not slow the timed loop.
void BM_AnmstListe(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    vuko::standin::resetLoggers();
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 9, 0, 0));
    // Keeps the XML platform up across the runs.
    vuko::vukoxml::xerces::XercesClient plattform;
    std::unique_ptr<vuko::data::SteuerfallListe> liste = erzeugeListe(n);

    for (auto _ : state) {
        // A new writer for every iteration; creating and destroying it is part of the measured
        // time.
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(*liste, "send-NoSig"));
        std::string xml;
        if (writer->erzeugeXML(xml) != 0) {
            state.SkipWithError("erzeugeXML failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(xml.data());
    }
    // The flags turn n into seconds per case: if an iteration with 1000 cases takes 50 ms, the
    // counter shows 50 microseconds.
    state.counters["Zeit_je_Fall"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);

    // One more run for the memory figures, outside the timing.
    std::string xml;
    // The list already exists and is not counted. The buffer of xml is, because it is allocated
    // after this point.
    heapmessung::beginne();
    {
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(*liste, "send-NoSig"));
        writer->erzeugeXML(xml);
    }
    // The peak remains readable after the writer is destroyed, but bareDomSpitze starts a new
    // measurement that resets it, so it is saved first.
    const std::size_t writerSpitze = static_cast<std::size_t>(heapmessung::spitze());
    heapmessung::beende();
    std::size_t domAllein = 0;
    const std::size_t domSpitze = bareDomSpitze(xml, domAllein);
    state.counters["Text_MiB"] = static_cast<double>(xml.size()) / MIB;
    state.counters["Writer_Spitze_MiB"] = static_cast<double>(writerSpitze) / MIB;
    state.counters["DOM_Spitze_MiB"] = static_cast<double>(domSpitze) / MIB;
    state.counters["DOM_allein_MiB"] = static_cast<double>(domAllein) / MIB;
    // Below 1 the writer peaks lower than the bare DOM: 30 MiB against 60 MiB gives 0.5.
    state.counters["Writer_zu_DOM"] = static_cast<double>(writerSpitze) / static_cast<double>(domSpitze);
    state.counters["Writer_zu_DOM_allein"] = static_cast<double>(writerSpitze) / static_cast<double>(domAllein);
    vuko::standin::clearFixedNow();
}

// If the cost grows in step with the list, the time per case stays about the same over the three
// sizes.
BENCHMARK(BM_AnmstListe)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The time baseline: the same document built as a bare Xerces DOM (deep copy of a parsed
// copy) and serialised into a text, beside the writer.
struct Zeitvergleich {
    std::unique_ptr<vuko::data::SteuerfallListe> liste;
    xercesc::DOMDocument* quelle = nullptr;
    // The release needs the XML platform to be still up. That holds because sidebyside::main
    // clears the pairs, and with them the last references, before the client in main goes.
    ~Zeitvergleich() {
        if (quelle != nullptr) quelle->release();
    }
};

// The work of bareDomSpitze without heap accounting and without the parse, so only copying,
// serialising and freeing the copy are timed.
void bareDomText(xercesc::DOMDocument* quelle) {
    using namespace xercesc;
    const XMLCh ls[] = {u'L', u'S', 0};
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(ls);
    xercesc::DOMDocument* ziel = impl->createDocument();
    ziel->appendChild(ziel->importNode(quelle->getDocumentElement(), true));
    const std::string text = alsLatin9(impl, ziel->getDocumentElement());
    benchmark::DoNotOptimize(text.data());
    ziel->release();
}

void zeitvergleich(long n) {
    // Shared because the callbacks below all use it and std::function requires copyable captures;
    // the last of them to go frees the list and the document.
    std::shared_ptr<Zeitvergleich> z(new Zeitvergleich());
    sidebyside::Pair p;
    // Both sizes use the same group name, which is what lets the table show the growth from one to
    // the next.
    p.group = "Anmst writer (cases)";
    p.size = n;
    p.library = "MorvexXMLWriter";
    p.baseline = "Xerces DOM+serialise";
    p.prepare = [z, n] {
        z->liste = erzeugeListe(static_cast<int>(n));
        // Comes from a second list with the same content and the same fixed time, so both sides
        // handle the same document.
        const std::string xml = anmstDokument(static_cast<int>(n));
        xercesc::XercesDOMParser parser;
        parser.setDoNamespaces(true);
        xercesc::MemBufInputSource eingabe(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "bench");
        parser.parse(eingabe);
        z->quelle = parser.adoptDocument();
    };
    p.runLibrary = [z] {
        // Set in every run, because anmstDokument clears the fixed time at its end.
        vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 9, 0, 0));
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(*z->liste, "send-NoSig"));
        std::string xml;
        if (writer->erzeugeXML(xml) != 0) std::exit(1);
        benchmark::DoNotOptimize(xml.data());
        vuko::standin::clearFixedNow();
    };
    // Drops the log records after each run, outside the timing, so that they do not pile up over
    // the rounds.
    p.afterLibrary = [] { vuko::standin::clearLogRecords(); };
    p.runBaseline = [z] { bareDomText(z->quelle); };
    sidebyside::add(p);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come first and last longest: the callbacks that run inside sidebyside::main use Xerces.
    vuko::vukoxml::xerces::XercesClient plattform;
    vuko::standin::resetLoggers();
    // The pairs are added before the call below and in a fixed order, since a child process that
    // counts instructions runs this main again and finds its pair by index.
    for (long n : {1000L, 10000L}) zeitvergleich(n);
    return sidebyside::main(argc, argv, "anmst_bench");
}
