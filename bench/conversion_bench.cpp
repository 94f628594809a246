// Throughput of the library's code-page conversion against a direct ICU conversion of the
// same bytes, ISO-8859-15 to UTF-8 and back, on 1 MiB and 16 MiB of German text.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <unicode/ucnv.h>

#include "SideBySide.h"
#include "vukoxml/XmlUtils.h"
#include "vukoxml/iconv_string.h"

namespace {

// Latin-9 text with umlauts and euro signs, cut to the requested size.
std::string latin9Text(std::size_t size) {
    // Octal escapes stop after three digits, so the letter after \337 stays a letter; a hex escape
    // would take the following e in as another digit.
    const std::string unit =
        "Gr\374\337e aus K\366ln: 1.234,56 \244 f\374r Ma\337 und B\344r, \326l & \334bel; Steuer 19 % = 234,56 \244\n";  // Grüße, Köln, €, für, Maß, Bär, Öl, Übel
    std::string text;
    // The loop overshoots the size by less than one unit, so this reservation covers the longest
    // intermediate text and no append reallocates.
    text.reserve(size + unit.size());
    while (text.size() < size) text += unit;
    // The cut may fall anywhere in the unit, because ISO-8859-15 has one byte per character; in
    // UTF-8 it could split a sequence.
    text.resize(size);
    return text;
}

// The first call builds all four texts, whatever it asks for, and later calls only pick one.
// Callers therefore fetch their text before the timed loop. The references stay valid until the
// program ends. A size other than exactly 1 << 20 selects the large text.
const std::string& input(bool toUtf8, std::size_t size) {
    static std::string latin9Small = latin9Text(1u << 20);
    static std::string latin9Large = latin9Text(16u << 20);
    // The UTF-8 texts are converted from the two above, so they have to be declared after them.
    // They are longer than their sources, since an umlaut takes two bytes in UTF-8 and the euro
    // sign three.
    static std::string utf8Small = XmlUtils::convertStringEncoding("UTF-8", "ISO-8859-15", TRANSLIT_NONE, latin9Small);
    static std::string utf8Large = XmlUtils::convertStringEncoding("UTF-8", "ISO-8859-15", TRANSLIT_NONE, latin9Large);
    if (toUtf8) return size == (1u << 20) ? latin9Small : latin9Large;
    return size == (1u << 20) ? utf8Small : utf8Large;
}

// targetOf and sourceOf mirror each other, so one flag fixes both names; the conversions called
// here take the target name first.
const char* targetOf(bool toUtf8) { return toUtf8 ? "UTF-8" : "ISO-8859-15"; }
const char* sourceOf(bool toUtf8) { return toUtf8 ? "ISO-8859-15" : "UTF-8"; }

void BM_IconvString(benchmark::State& state, bool toUtf8) {
    const std::string& text = input(toUtf8, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Starting from null keeps the free() below harmless if the call fails without setting a
        // buffer.
        char* result = nullptr;
        unsigned long length = 0;
        int status =
            iconv_string(targetOf(toUtf8), sourceOf(toUtf8), text.data(), text.data() + text.size(), &result, &length);
        benchmark::DoNotOptimize(result);
        std::free(result);
        if (status != 0) state.SkipWithError("conversion failed");
    }
    // The rate counts input bytes. From UTF-8 the input is longer than 1 or 16 MiB for the same
    // characters, so rates of the two directions are not rates per character.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ConvertStringEncoding(benchmark::State& state, bool toUtf8) {
    const std::string& text = input(toUtf8, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // The result is created and destroyed within the iteration, so its allocation and release
        // are part of the time, like malloc and free in the direct ICU run.
        std::string result = XmlUtils::convertStringEncoding(targetOf(toUtf8), sourceOf(toUtf8), TRANSLIT_NONE, text);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// ucnv_convertEx with converters opened once, a pivot of the library's size and an output
// buffer of the largest possible size, allocated per conversion as the library does.
class DirectIcu {
public:
    explicit DirectIcu(bool utf8) : toUtf8(utf8), pivot(new UChar[32768]) {
        UErrorCode status = U_ZERO_ERROR;
        // ICU functions return at once when status already holds an error, so one variable can
        // serve both opens.
        source = ucnv_open(sourceOf(toUtf8), &status);
        target = ucnv_open(targetOf(toUtf8), &status);
    }
    ~DirectIcu() {
        ucnv_close(source);
        ucnv_close(target);
    }
    // The object owns two raw converters that the destructor closes; a copy would close them a
    // second time.
    DirectIcu(const DirectIcu&) = delete;
    DirectIcu& operator=(const DirectIcu&) = delete;

    bool convert(const std::string& text) {
        // A Latin-9 byte becomes at most three UTF-8 bytes (the euro sign, 0xA4, becomes E2 82
        // AC), so 1 MiB gets a 3 MiB buffer. In the other direction no character grows, and the
        // input length is enough.
        const std::size_t capacity = toUtf8 ? 3 * text.size() : text.size();
        char* output = static_cast<char*>(std::malloc(capacity));
        char* out = output;
        const char* in = text.data();
        // Equal read and write positions mean an empty pivot buffer, which is how a new conversion
        // has to start.
        UChar* pivotSource = pivot.get();
        UChar* pivotTarget = pivot.get();
        UErrorCode status = U_ZERO_ERROR;
        // The two true arguments are reset and flush. Reset clears what the previous conversion
        // left in the reused converters; flush says that the input ends here, so a truncated last
        // character counts as an error and is not held back for a next call.
        ucnv_convertEx(target, source, &out, output + capacity, &in, text.data() + text.size(), pivot.get(),
                       &pivotSource, &pivotTarget, pivot.get() + 32768, true, true, &status);
        benchmark::DoNotOptimize(output);
        std::free(output);
        // U_SUCCESS also accepts ICU's warnings; just real error codes make this false.
        return U_SUCCESS(status);
    }

private:
    bool toUtf8;
    UConverter* source;
    UConverter* target;
    std::unique_ptr<UChar[]> pivot;
};

void BM_DirectIcu(benchmark::State& state, bool toUtf8) {
    const std::string& text = input(toUtf8, static_cast<std::size_t>(state.range(0)));
    // Built before the loop, so opening the converters and allocating the pivot are not timed.
    DirectIcu icu(toUtf8);
    for (auto _ : state) {
        if (!icu.convert(text)) state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// Both library conversions side by side with the converters opened once.
void paare(bool toUtf8) {
    for (long mib : {1L, 16L}) {
        // The lambda below shares ownership of the converters, so they outlive this loop pass and
        // stay open for as long as a copy of the pair exists.
        std::shared_ptr<DirectIcu> icu(new DirectIcu(toUtf8));
        const std::size_t size = static_cast<std::size_t>(mib) << 20;
        const std::string richtung = toUtf8 ? "L9->UTF-8 (MiB)" : "UTF-8->L9 (MiB)";
        sidebyside::Pair p;
        p.group = "convert " + richtung;
        p.size = mib;
        p.library = "convertStringEncoding";
        p.baseline = "ICU, converters open";
        // Asking for the text once builds the static inputs, so that a run after this step does
        // not pay for their creation.
        p.prepare = [toUtf8, size] { input(toUtf8, size); };
        p.runLibrary = [toUtf8, size] {
            std::string result =
                XmlUtils::convertStringEncoding(targetOf(toUtf8), sourceOf(toUtf8), TRANSLIT_NONE, input(toUtf8, size));
            benchmark::DoNotOptimize(result.data());
        };
        p.runBaseline = [icu, toUtf8, size] { icu->convert(input(toUtf8, size)); };
        sidebyside::add(p);
        // The copy keeps size, baseline, prepare step and baseline run, including the same open
        // converters; group, library name and library run are replaced.
        sidebyside::Pair q = p;
        q.group = "iconv " + richtung;
        q.library = "iconv_string";
        q.runLibrary = [toUtf8, size] {
            const std::string& text = input(toUtf8, size);
            char* result = nullptr;
            unsigned long length = 0;
            iconv_string(targetOf(toUtf8), sourceOf(toUtf8), text.data(), text.data() + text.size(), &result, &length);
            benchmark::DoNotOptimize(result);
            std::free(result);
        };
        sidebyside::add(q);
    }
}

}  // namespace

// The arguments are byte counts and must stay 1 << 20 and 16 << 20, because input() tells its two
// texts apart by comparing with 1 << 20.
BENCHMARK_CAPTURE(BM_DirectIcu, latin9_to_utf8, true)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IconvString, latin9_to_utf8, true)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertStringEncoding, latin9_to_utf8, true)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DirectIcu, utf8_to_latin9, false)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IconvString, utf8_to_latin9, false)->Arg(1 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertStringEncoding, utf8_to_latin9, false)
    ->Arg(1 << 20)
    ->Arg(16 << 20)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Each call adds four pairs, two sizes times two library functions, and all must be added
    // before sidebyside::main takes over.
    paare(true);
    paare(false);
    return sidebyside::main(argc, argv, "conversion_bench");
}
