// What documents beyond the named limits cost the parsing entry points: the time to refuse
// them and the growth of the process's peak resident memory over the document itself. The
// peak never falls: run one benchmark per process (--benchmark_filter) for that figure.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "vukoxml/CheckXML.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XPathEvaluator.h"
#include "vukoxml/XercesClient.h"

namespace {

// On Linux ru_maxrss is the highest resident size so far in kilobytes, so two readings differ only
// when the peak rose between them.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The encoding is only named here, the bytes of body stay as they are. A caller that names UTF-16
// must also pass the result through utf16().
std::string declared(const std::string& body, const std::string& encoding = "UTF-8") {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
}

// Puts the little-endian byte order mark FF FE in front and a zero byte after each input byte.
// That is correct UTF-16 for ASCII text, which is what the builders here produce: "<R>" with 3
// bytes becomes 8.
std::string utf16(const std::string& text) {
    std::string wide = "\377\376";
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// 1,000,000 distinct element names (about 9 MB).
const std::string& distinctNames() {
    // Built at the first call and kept for the process, so later calls cost nothing. The text is
    // an argument of measure(), so it exists before the first peak reading there and does not
    // count as growth.
    static const std::string xml = [] {
        std::string body = "<R>";
        for (int i = 0; i < 1000000; ++i) body += "<e" + std::to_string(i) + "/>";
        return declared(body + "</R>");
    }();
    return xml;
}

// 10 MB of comments and instructions around one text.
const std::string& comments() {
    static const std::string xml = [] {
        std::string body = "<R>x";
        while (body.size() < 10 * 1024 * 1024) body += "<!-- ein Kommentar --><?pi daten?>";
        return declared(body + "</R>");
    }();
    return xml;
}

// 1,000,000 attributes on one element in UTF-16 (about 24 MB).
const std::string& wideAttributes() {
    static const std::string xml = [] {
        std::string body = "<R";
        for (int i = 0; i < 1000000; ++i) body += " a" + std::to_string(i) + "=\"v\"";
        // The conversion comes last, over declaration and body together, since the declaration
        // must be in the same encoding as the rest. An attribute such as a999999="v" with its
        // leading space has 12 characters and so takes 24 bytes.
        return utf16(declared(body + ">x</R>", "UTF-16"));
    }();
    return xml;
}

// A 10 MB element name.
const std::string& longName() {
    // The element closes itself, so the long name stands in the document once and not a second
    // time in an end tag.
    static const std::string xml = declared("<R><" + std::string(10 * 1024 * 1024, 'n') + "/></R>");
    return xml;
}

// A 10 MB prefix declared and never used.
const std::string& longPrefix() {
    static const std::string xml = declared("<R xmlns:" + std::string(10 * 1024 * 1024, 'p') + "=\"urn:x\">x</R>");
    return xml;
}

// 1,000,000 distinct prefixes declared, 5,000 to an element (about 20 MB).
const std::string& distinctPrefixes() {
    static const std::string xml = [] {
        std::string body = "<R>x";
        // The outer loop makes 200 elements. Each carries 5,000 declarations, half the attribute
        // count that case 0 of justOver builds, so the load lies in the number of prefixes over
        // the whole document and not in one crowded element.
        for (int i = 0; i < 1000000; i += 5000) {
            body += "<e";
            // k runs on across the elements: the first has p0 to p4999, the second p5000 to p9999,
            // so no prefix comes twice. The URI is the same throughout.
            for (int k = i; k < i + 5000; ++k) body += " xmlns:p" + std::to_string(k) + "=\"urn:x\"";
            body += "/>";
        }
        return declared(body + "</R>");
    }();
    return xml;
}

// A 10 MB name in an end tag only.
const std::string& longEndName() {
    // The end tag does not match the open R, so this text is not well-formed at any length of the
    // name. What is measured is how much of the name is taken in before the refusal.
    static const std::string xml = declared("<R>x</" + std::string(10 * 1024 * 1024, 'n') + ">");
    return xml;
}

// Times call(xml) and reports the growth of the peak over the whole loop, not per iteration. Call
// may return any value; DoNotOptimize keeps the compiler from dropping the work.
template <class Call>
void measure(benchmark::State& state, const std::string& xml, Call call) {
    // Created before the first peak reading, so that what the platform's start takes is not
    // counted as growth caused by the document.
    vuko::vukoxml::xerces::XercesClient platform;
    const long before = peakKilobytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(xml));
    }
    // Kilobytes divided by 1024: a peak that rose by 20,480 KB is reported as 20. It is 0 when the
    // calls stayed below a peak reached earlier, for instance while the document was being built.
    state.counters["peak_growth_MB"] = static_cast<double>(peakKilobytes() - before) / 1024.0;
    state.counters["input_MB"] = static_cast<double>(xml.size()) / (1024.0 * 1024.0);
}

// Both headers belong to this function after the call and are deleted in each iteration, so they
// do not pile up in the peak. They start as null, and deleting null does nothing if a refused
// document leaves them unset.
long readFromString(const std::string& xml) {
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    const long code = VukoXMLReader::readFromString(xml, &th, &ndh);
    delete th;
    delete ndh;
    return code;
}

long evaluator(const std::string& xml) {
    // The length is passed along because the UTF-16 documents contain zero bytes, at which a plain
    // C string would end.
    vuko::vukoxml::XPathEvaluator e(xml.data(), static_cast<unsigned long>(xml.size()));
    try {
        return static_cast<long>(e.extrahiereXPath("/R").size());
    } catch (...) {
        // An exception from the query becomes -1, a value that no result length can take, so the
        // timing loop goes on to its next iteration.
        return -1;
    }
}

void BM_DistinctNames_ReadFromString(benchmark::State& s) { measure(s, distinctNames(), readFromString); }
void BM_DistinctNames_XPathEvaluator(benchmark::State& s) { measure(s, distinctNames(), evaluator); }
void BM_LongName_ReadFromString(benchmark::State& s) { measure(s, longName(), readFromString); }
void BM_LongName_XPathEvaluator(benchmark::State& s) { measure(s, longName(), evaluator); }
void BM_WideAttributes_ReadFromString(benchmark::State& s) { measure(s, wideAttributes(), readFromString); }
void BM_WideAttributes_XPathEvaluator(benchmark::State& s) { measure(s, wideAttributes(), evaluator); }
void BM_Comments_XPathEvaluator(benchmark::State& s) { measure(s, comments(), evaluator); }
void BM_LongPrefix_ReadFromString(benchmark::State& s) { measure(s, longPrefix(), readFromString); }
void BM_LongPrefix_XPathEvaluator(benchmark::State& s) { measure(s, longPrefix(), evaluator); }
void BM_DistinctPrefixes_ReadFromString(benchmark::State& s) { measure(s, distinctPrefixes(), readFromString); }
void BM_DistinctPrefixes_XPathEvaluator(benchmark::State& s) { measure(s, distinctPrefixes(), evaluator); }
void BM_LongEndName_ReadFromString(benchmark::State& s) { measure(s, longEndName(), readFromString); }
void BM_LongEndName_XPathEvaluator(benchmark::State& s) { measure(s, longEndName(), evaluator); }

// Each limit just over, in each encoding, through readFromString (faulty XML, 610301006).
std::string justOver(int limit) {
    std::string body;
    switch (limit) {
        case 0:
            body = "<R";
            // The bound is inclusive: a0 to a10000 are 10,001 attributes.
            for (int i = 0; i <= 10000; ++i) body += " a" + std::to_string(i) + "=\"v\"";
            return body + ">x</R>";
        // 1,048,577 is 1024 * 1024 + 1, one character more than a full mebi of them.
        case 1: return "<R a=\"" + std::string(1048577, 'v') + "\">x</R>";
        case 2: return "<R>x<" + std::string(50001, 'n') + "/></R>";
        default:
            body = "<R>x";
            // The 50,000 names e1 to e50000 and the root's R together make 50,001 distinct names.
            for (int i = 1; i <= 50000; ++i) body += "<e" + std::to_string(i) + "/>";
            return body + "</R>";
    }
}

void BM_JustOver_ReadFromString(benchmark::State& state) {
    // The order must match the cases of justOver, because the same index picks the document and
    // its label.
    static const char* const LIMITS[] = {"attributes", "value", "name", "names"};
    static const char* const ENCODINGS[] = {"ISO-8859-15", "UTF-8", "UTF-16"};
    const int limit = static_cast<int>(state.range(0));
    const int encoding = static_cast<int>(state.range(1));
    const std::string text = declared(justOver(limit), ENCODINGS[encoding]);
    // Index 2 is UTF-16, the one encoding that needs other bytes. The documents are pure ASCII, so
    // the same bytes serve for ISO-8859-15 and UTF-8.
    const std::string xml = encoding == 2 ? utf16(text) : text;
    state.SetLabel(std::string(LIMITS[limit]) + " " + ENCODINGS[encoding]);
    long code = 0;
    // The lambda stores the code as it returns it, so after measure() the counter shows the result
    // of the last iteration.
    measure(state, xml, [&code](const std::string& x) { return code = readFromString(x); });
    state.counters["code"] = static_cast<double>(code);
}

// The first list feeds range(0), the limit, and the second range(1), the encoding: 4 times 3 gives
// 12 runs. A new limit needs a case in justOver, an entry in LIMITS and a number here.
BENCHMARK(BM_JustOver_ReadFromString)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Comments_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctNames_ReadFromString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctNames_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongName_ReadFromString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongName_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WideAttributes_ReadFromString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WideAttributes_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongPrefix_ReadFromString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongPrefix_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctPrefixes_ReadFromString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistinctPrefixes_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongEndName_ReadFromString)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LongEndName_XPathEvaluator)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
