// steuerfall2xml on income-tax cases of 1,000, 10,000 and 100,000 field values spread over
// forms, beside a bare Xerces DOM build and serialisation of a document of the same shape
// (Morvex > Jahressteuererklaerung > Vordruck > Feld [> Kz]) in ISO-8859-15.
//
// Reports the time per field value, the two side by side (ratio and growth in the shared
// table), and the peak resident memory of each size, measured in a process of its own
// (the program starts itself with --speicher=<art>:<anzahl>).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "BenchDokumente.h"
#include "SideBySide.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/XercesClient.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using namespace benchdokumente;

// ---- bare Xerces ---------------------------------------------------------------------------

// Latin-9 bytes as XML characters (the eight places where Latin-9 differs from Latin-1).
std::u16string latin9(const std::string& text) {
    std::u16string ergebnis;
    // Each byte gives exactly one UTF-16 unit, so the reservation is exact.
    ergebnis.reserve(text.size());
    // The loop variable must be unsigned. Where char is signed, 0xA4 would be -92, miss its case
    // below and widen to 0xFFA4.
    for (unsigned char c : text) {
        // Outside the eight cases the byte value already is the Unicode value: 0xFC stays U+00FC,
        // while 0xA4 is replaced by U+20AC.
        char16_t z = c;
        switch (c) {
            case 0xA4: z = 0x20AC; break;
            case 0xA6: z = 0x0160; break;
            case 0xA8: z = 0x0161; break;
            case 0xB4: z = 0x017D; break;
            case 0xB8: z = 0x017E; break;
            case 0xBC: z = 0x0152; break;
            case 0xBD: z = 0x0153; break;
            case 0xBE: z = 0x0178; break;
            default: break;
        }
        ergebnis.push_back(z);
    }
    return ergebnis;
}

// The texts of the document's forms and fields, made before the timed part as the library's
// case is.
struct XercesDaten {
    // A flat record per field instead of forms with nested lists. neuerVordruck marks the record
    // that opens a new form, and just those records carry a form name and number. kzNr is filled
    // in every record but is used only where mitKz is set.
    struct Feld {
        bool neuerVordruck;
        std::string vordruckName;
        std::string vordruckLfdNr;
        std::string nr;
        std::string wert;
        bool mitKz;
        std::string kzNr;
    };
    std::vector<Feld> felder;
};

XercesDaten erzeugeDaten(int anzahl) {
    XercesDaten daten;
    daten.felder.reserve(static_cast<std::size_t>(anzahl));
    for (int i = 0; i < anzahl; ++i) {
        // k is the position within the form and f selects the form's name, starting over after
        // NAMEN forms.
        const int k = i % FELDER_JE_VORDRUCK;
        const int f = (i / FELDER_JE_VORDRUCK) % NAMEN;
        // The values follow the member order of Feld, so that order must not change alone: two
        // swapped strings would still compile. Positions divisible by five get a Kz, numbered from
        // 100, so k = 5 gives "105".
        XercesDaten::Feld feld{k == 0, "", "", feldNummer(f, k), feldWert(i), k % 5 == 0, std::to_string(100 + k)};
        // Record 0 has k = 0 and so opens a form. schreibeXerces depends on this, since it has no
        // form to append to before the first such record.
        if (k == 0) {
            const Form form = formVon(i);
            feld.vordruckName = form.name;
            feld.vordruckLfdNr = std::to_string(form.lfdNr);
        }
        daten.felder.push_back(feld);
    }
    return daten;
}

std::string schreibeXerces(const XercesDaten& daten) {
    using namespace xercesc;
    const std::u16string ns = u"urn:morvex:filing";
    DOMImplementation* impl = DOMImplementationRegistry::getDOMImplementation(u"LS");
    DOMDocument* doc = impl->createDocument(ns.c_str(), u"Morvex", nullptr);
    // createDocument has already made the Morvex element, so it is filled here and not created
    // again.
    DOMElement* root = doc->getDocumentElement();
    DOMElement* jst = doc->createElementNS(ns.c_str(), u"Jahressteuererklaerung");
    jst->setAttribute(u"version", u"1");
    root->appendChild(jst);
    // Holds the form that fields are currently appended to; it stays null until a record with
    // neuerVordruck sets it.
    DOMElement* vordruck = nullptr;
    for (const XercesDaten::Feld& d : daten.felder) {
        if (d.neuerVordruck) {
            vordruck = doc->createElementNS(ns.c_str(), u"Vordruck");
            // The converted string is a temporary that lives until the end of the statement;
            // setAttribute copies the characters into the document.
            vordruck->setAttribute(u"name", latin9(d.vordruckName).c_str());
            vordruck->setAttribute(u"lfdNr", latin9(d.vordruckLfdNr).c_str());
            jst->appendChild(vordruck);
        }
        DOMElement* feld = doc->createElementNS(ns.c_str(), u"Feld");
        feld->setAttribute(u"nr", latin9(d.nr).c_str());
        feld->setAttribute(u"index", u"01");
        feld->setAttribute(u"format", d.mitKz ? u"L" : u"S");
        feld->setAttribute(u"wert", latin9(d.wert).c_str());
        if (d.mitKz) {
            DOMElement* kz = doc->createElementNS(ns.c_str(), u"Kz");
            kz->setAttribute(u"nr", latin9(d.kzNr).c_str());
            kz->setAttribute(u"sb", u"1");
            // The Kz repeats the value of its field, so such a field writes it twice.
            kz->setAttribute(u"wert", latin9(d.wert).c_str());
            feld->appendChild(kz);
        }
        vordruck->appendChild(feld);
    }
    MemBufFormatTarget ziel(1023);
    DOMLSSerializer* serializer = impl->createLSSerializer();
    DOMLSOutput* ausgabe = impl->createLSOutput();
    ausgabe->setEncoding(u"ISO-8859-15");
    ausgabe->setByteStream(&ziel);
    serializer->getDomConfig()->setParameter(XMLUni::fgDOMWRTDiscardDefaultContent, true);
    serializer->write(root, ausgabe);
    // Serialising the root element, not the document, yields no XML declaration, so it is put in
    // front by hand. Its encoding has to match the one set on the output above.
    std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n";
    xml.append(reinterpret_cast<const char*>(ziel.getRawBuffer()), ziel.getLen());
    // xml already holds its own copy of the bytes, so the output, the serializer and the document
    // with all its nodes can be released.
    ausgabe->release();
    serializer->release();
    doc->release();
    return xml;
}

// ---- benchmarks ----------------------------------------------------------------------------

void vorbereiten() { estVorbereiten(); }

void BM_steuerfall2xml(benchmark::State& state) {
    vorbereiten();
    const int anzahl = static_cast<int>(state.range(0));
    // The case is built once before the loop, so just the writing of it is timed.
    auto fall = fallMit(anzahl);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string xml = schreibeEst(fall.get());
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
        // the stand-in logger keeps every protocol record in memory
        state.PauseTiming();
        // Emptied after each iteration, so that memory does not grow with the number of
        // iterations, and with the clock stopped, so that the clearing is not charged to the
        // writer.
        vuko::standin::clearLogRecords();
        state.ResumeTiming();
    }
    // The rate multiplies the field count by the iterations and divides by the time; kInvert turns
    // this into time per field. For example, 10,000 fields in 20 ms per iteration give 2
    // microseconds.
    state.counters["ns_je_Feld"] = benchmark::Counter(
        static_cast<double>(anzahl), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["Bytes"] = static_cast<double>(bytes);
}

void BM_XercesDirekt(benchmark::State& state) {
    vuko::vukoxml::xerces::XercesClient plattform;
    const int anzahl = static_cast<int>(state.range(0));
    // Prepared outside the loop like the case in BM_steuerfall2xml; the conversion to UTF-16 does
    // happen in schreibeXerces and is timed.
    const XercesDaten daten = erzeugeDaten(anzahl);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string xml = schreibeXerces(daten);
        bytes = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["ns_je_Feld"] = benchmark::Counter(
        static_cast<double>(anzahl), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["Bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_steuerfall2xml)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XercesDirekt)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- peak memory, one process per measurement ----------------------------------------------

// Runs once what --speicher names, in this process.
int speicherLauf(const std::string& was) {
    const std::string::size_type doppelpunkt = was.find(':');
    const std::string art = was.substr(0, doppelpunkt);
    const int anzahl = doppelpunkt == std::string::npos ? 0 : std::atoi(was.c_str() + doppelpunkt + 1);
    vuko::vukoxml::xerces::XercesClient plattform;
    if (art == "est") {
        vorbereiten();
        auto fall = fallMit(anzahl);
        benchmark::DoNotOptimize(schreibeEst(fall.get()).size());
    } else if (art == "fall") {
        vorbereiten();
        auto fall = fallMit(anzahl);
        benchmark::DoNotOptimize(fall.get());
    } else if (art == "xerces") {
        const XercesDaten daten = erzeugeDaten(anzahl);
        benchmark::DoNotOptimize(schreibeXerces(daten).size());
    }
    return 0;
}

// Peak resident size of a child running --speicher=<was>, in KiB; -1 on failure.
long spitzeKiB(const char* programm, const std::string& was) {
    // The child starts as an image of this process, and on Linux its peak before exec still counts
    // towards ru_maxrss. The measurements therefore belong at a point where this process is small.
    const pid_t kind = fork();
    if (kind < 0) return -1;
    if (kind == 0) {
        const std::string argument = "--speicher=" + was;
        // The program path is passed twice because the second one becomes argv[0]. The closing
        // null needs the cast, since a variadic call does not convert it to a pointer.
        execl(programm, programm, argument.c_str(), static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit ends the copy without running the parent's exit
        // handlers or flushing its buffered output, and the status 127 makes the parent return -1.
        _exit(127);
    }
    int status = 0;
    struct rusage nutzung;
    std::memset(&nutzung, 0, sizeof nutzung);
    // wait4 reports the usage of this one child, whereas getrusage would combine all children. A
    // signal or a non-zero exit status counts as failure. Linux gives ru_maxrss in KiB.
    if (wait4(kind, &status, 0, &nutzung) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return nutzung.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    // Checked before anything else, so that a child started by spitzeKiB does its one run and ends
    // without measuring or starting children itself. 11 is the length of "--speicher=".
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--speicher=", 11) == 0) return speicherLauf(argv[i] + 11);
    }

    // Memory first, before this process starts the XML platform.
    const long grund = spitzeKiB("/proc/self/exe", "leer:0");
    std::vector<std::string> speicherZeilen;
    for (int anzahl : {1000, 10000, 100000}) {
        // In the forked child /proc/self/exe still names this same program, whatever the working
        // directory or argv[0].
        const long est = spitzeKiB("/proc/self/exe", "est:" + std::to_string(anzahl));
        const long fall = spitzeKiB("/proc/self/exe", "fall:" + std::to_string(anzahl));
        const long xerces = spitzeKiB("/proc/self/exe", "xerces:" + std::to_string(anzahl));
        char zeile[240];
        // The amounts after the plus signs are above the base value. With a base of 9,000 KiB, a
        // case run of 12,000 and a writer run of 20,000, the line shows +11,000, of which +3,000
        // is the case.
        std::snprintf(zeile, sizeof zeile,
                      "%7d Felder: steuerfall2xml %8ld KiB (+%ld, davon der Fall selbst +%ld), Xerces direkt %8ld KiB "
                      "(+%ld)",
                      anzahl, est, est - grund, fall - grund, xerces, xerces - grund);
        speicherZeilen.push_back(zeile);
    }

    std::printf("\nSpitzenspeicher (ru_maxrss, je Lauf ein Prozess; ohne Arbeit %ld KiB):\n", grund);
    for (const std::string& z : speicherZeilen) std::printf("  %s\n", z.c_str());

    // Time: the writer and the bare DOM build and serialisation side by side.
    vuko::vukoxml::xerces::XercesClient plattform;
    for (long anzahl : {1000L, 10000L, 100000L}) {
        // An empty box shared by the lambdas, so that the case is built in prepare and not while
        // the pairs are being added; the same holds for daten below.
        std::shared_ptr<std::unique_ptr<vuko::data::VUkOErklSteuerFall>> fall(
            new std::unique_ptr<vuko::data::VUkOErklSteuerFall>());
        sidebyside::Pair p;
        p.group = "ESt writer (fields)";
        p.size = anzahl;
        p.library = "steuerfall2xml";
        p.baseline = "Xerces DOM+serialise";
        std::shared_ptr<XercesDaten> daten(new XercesDaten());
        // Fills both boxes, replacing earlier contents, and must run before either side does:
        // runLibrary needs the case, runBaseline the records.
        p.prepare = [fall, daten, anzahl] {
            vorbereiten();
            *fall = fallMit(static_cast<int>(anzahl));
            *daten = erzeugeDaten(static_cast<int>(anzahl));
        };
        p.runLibrary = [fall] { benchmark::DoNotOptimize(schreibeEst(fall->get()).size()); };
        // Kept apart from runLibrary, where the clearing would be part of the run itself.
        p.afterLibrary = [] { vuko::standin::clearLogRecords(); };
        p.runBaseline = [daten] { benchmark::DoNotOptimize(schreibeXerces(*daten).size()); };
        sidebyside::add(p);
    }
    return sidebyside::main(argc, argv, "est_bench");
}
