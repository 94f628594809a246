#include "vukoxml/iconv_string.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include <unicode/ucnv.h>

#include "platform/CBuffer.h"
#include "platform/ConverterCache.h"
#include "platform/iconvToString.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"

namespace {

const int PIVOT_UNITS = 32768;
const int CHUNK_BYTES = 65536;

vuko::logger::Logger* iconvLogger() {
    static vuko::logger::Logger* const logger = vuko::logger::Logger::getInstance("vuko.xml.util.iconv");
    return logger;
}

void logOpenFailure(const char* role, const std::string& name, UErrorCode status) {
    vuko::logger::Logger* logger = iconvLogger();
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(std::string(role) + "\"" + name + "\" konnte nicht erzeugt werden. uconv-Returncode: " +
                      vuko::vukoutil::int2String(static_cast<int>(status)));
    }
}

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

// One conversion of [begin, end): both converters, the UTF-16 pivot and the reading
// positions, which carry over from one target buffer to the next.
class Conversion {
public:
    Conversion(const char* begin, const char* end) : source(begin), sourceEnd(end) {}

    // Both converters, input first, then the pivot; a failure to open a converter is logged
    // with its role and name. A warning status of the opening is no failure.
    UErrorCode open(const std::string& toEncoding, const std::string& fromEncoding) {
        UErrorCode status = U_ZERO_ERROR;
        input = getConverter(fromEncoding, status);
        if (U_FAILURE(status)) {
            logOpenFailure("Eingangskonverter ", fromEncoding, status);
            return status;
        }
        output = getConverter(toEncoding, status);
        if (U_FAILURE(status)) {
            logOpenFailure("Ausgangskonverter ", toEncoding, status);
            return status;
        }
        pivot.reset(static_cast<UChar*>(std::malloc(PIVOT_UNITS * sizeof(UChar))));
        if (!pivot) {
            return U_MEMORY_ALLOCATION_ERROR;
        }
        pivotSource = pivot.get();
        pivotTarget = pivot.get();
        return status;
    }

    // The output size that the input converts to at most in the usual case: every input
    // unit of the source's smallest size becomes one UTF-16 unit and each of those the
    // target's largest sequence. 0 when that is too large to reserve. Exotic mappings may
    // need more; the conversion then goes on in chunks.
    std::size_t outputEstimate() const {
        const std::size_t inputBytes = static_cast<std::size_t>(sourceEnd - source);
        const std::size_t minIn =
            static_cast<std::size_t>(ucnv_getMinCharSize(input) > 0 ? ucnv_getMinCharSize(input) : 1);
        const std::size_t maxOut =
            static_cast<std::size_t>(ucnv_getMaxCharSize(output) > 0 ? ucnv_getMaxCharSize(output) : 4);
        const std::size_t units = inputBytes / minIn + 16;
        if (units > (static_cast<std::size_t>(std::numeric_limits<long>::max()) / 4) / maxOut) return 0;
        return units * maxOut;
    }

    // Ends the input at its first NUL character: that character and everything after it are
    // left out. In the code pages of one byte and more a zero byte is always NUL; in UTF-16
    // and UTF-32 it is a zero unit.
    void stopAtNul() {
        const std::size_t size = static_cast<std::size_t>(ucnv_getMinCharSize(input));
        if (size <= 1) {
            const void* nul = std::memchr(source, 0, static_cast<std::size_t>(sourceEnd - source));
            if (nul != nullptr) {
                sourceEnd = static_cast<const char*>(nul);
            }
            return;
        }
        for (const char* unit = source; static_cast<std::size_t>(sourceEnd - unit) >= size; unit += size) {
            if (std::all_of(unit, unit + size, [](char byte) { return byte == 0; })) {
                sourceEnd = unit;
                return;
            }
        }
    }

    // Makes every substitution a failure and the end of the input final; the cached
    // converters get their substituting callbacks back when the conversion is done.
    void makeStrict() {
        strict = true;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(input, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(output, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }

    ~Conversion() {
        if (strict) {
            UErrorCode status = U_ZERO_ERROR;
            ucnv_setToUCallBack(input, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
            ucnv_setFromUCallBack(output, UCNV_FROM_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
        }
    }

    // Converts into [*target, limit) and on from there; returns the final status (the
    // buffer overflow status when the target filled up before the output was complete).
    // Once the input is used up, what the input converter keeps back for a following byte
    // is taken and the target converter is flushed, so that a stateful code page closes its
    // shift run; an incomplete sequence at the very end of the input is dropped, and the
    // converters are reset when they are next handed out.
    UErrorCode convertInto(char** target, char* limit) {
        UErrorCode status = U_ZERO_ERROR;
        if (!inputDone) {
            // ICU's own loop, with its direct paths between UTF-8 and many code pages.
            ucnv_convertEx(output, input, target, limit, &source, sourceEnd, pivot.get(), &pivotSource, &pivotTarget,
                           pivot.get() + PIVOT_UNITS, false, strict, &status);
            if (U_FAILURE(status)) {
                return status;  // the buffer overflow status among them: go on with the next target
            }
            inputDone = true;
            pivotSource = pivotTarget = pivot.get();
            if (!strict) {
                flushInput();
            }
        }
        ucnv_fromUnicode(output, target, limit, const_cast<const UChar**>(&pivotSource), pivotTarget, nullptr, true,
                         &status);
        return status;
    }

    void releasePivot() { pivot.reset(); }

private:
    // Takes what the input converter still holds into the empty pivot; a sequence cut off at
    // the end is skipped. What it holds is a character or two, far less than the pivot takes.
    void flushInput() {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(input, UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
        ucnv_toUnicode(input, &pivotTarget, pivot.get() + PIVOT_UNITS, &source, sourceEnd, nullptr, true, &status);
        UErrorCode restore = U_ZERO_ERROR;
        ucnv_setToUCallBack(input, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &restore);
    }

    UConverter* input = nullptr;
    UConverter* output = nullptr;
    std::unique_ptr<UChar, FreeDeleter> pivot;
    const char* source;
    const char* sourceEnd;
    UChar* pivotSource = nullptr;
    UChar* pivotTarget = nullptr;
    bool inputDone = false;
    bool strict = false;
};

// Blocks of this size and more come fresh from the system (glibc always maps them on their
// own) and are already zero: calloc costs nothing for the part that is never written.
// Smaller blocks are reused from the heap once the allocator has seen their size.
const std::size_t FRESH_BLOCK_BYTES = std::size_t(32) << 20;

// Room for the estimated output: when large, zeroed and twice as large, so that the result
// (twice the output, zeros after it) is there without writing a byte more than the output.
char* directBuffer(std::size_t estimate) {
    if (estimate == 0) return nullptr;
    if (2 * estimate >= FRESH_BLOCK_BYTES) return static_cast<char*>(std::calloc(estimate, 2));
    return static_cast<char*>(std::malloc(estimate));
}

// Gives the direct buffer the result's form: at least twice the output length (2 bytes
// when empty, so that it reads as an empty C string) with zeros after the output. Null when
// it cannot grow; the buffer is then still the caller's to free. A buffer is never shrunk:
// giving back its unused end would keep the allocator from reusing blocks of this size,
// and the unused end of a fresh block was never touched.
char* finishDirectBuffer(char* buffer, std::size_t estimate, std::size_t total) {
    if (2 * estimate >= FRESH_BLOCK_BYTES) return buffer;
    const std::size_t size = total > 0 ? 2 * total : 2;
    if (size > estimate) {
        // A block of its own for the result: calloc clears only what is not fresh from the
        // system, and both block sizes stay reusable for the next conversion of this kind.
        char* result = static_cast<char*>(std::calloc(total, 2));
        if (result == nullptr) return nullptr;
        std::memcpy(result, buffer, total);
        std::free(buffer);
        return result;
    }
    std::memset(buffer + total, 0, size - total);
    return buffer;
}

}  // namespace

int iconv_string(const std::string& toEncoding, const std::string& fromEncoding, const char* begin, const char* end,
                 char** result, unsigned long* length) {
    errno = 0;
    *result = nullptr;
    Conversion conversion(begin, end);
    UErrorCode status = conversion.open(toEncoding, fromEncoding);
    if (U_FAILURE(status)) {
        return status;
    }

    // Usual case: convert straight into the result buffer, writing every output byte once,
    // then size it to twice the output with zeros after the output.
    const std::size_t estimate = conversion.outputEstimate();
    std::unique_ptr<char, FreeDeleter> direct(directBuffer(estimate));
    char* directEnd = direct.get();
    UErrorCode conversionStatus = U_ZERO_ERROR;
    if (direct) {
        conversionStatus = conversion.convertInto(&directEnd, direct.get() + estimate);
        if (conversionStatus != U_BUFFER_OVERFLOW_ERROR) {
            const std::size_t total = static_cast<std::size_t>(directEnd - direct.get());
            char* finished = finishDirectBuffer(direct.get(), estimate, total);
            if (finished != nullptr) {
                direct.release();
            }
            // A missing buffer leaves *result null while *length tells the converted length.
            *result = finished;
            *length = static_cast<unsigned long>(total);
            return U_FAILURE(conversionStatus) ? conversionStatus : U_ZERO_ERROR;
        }
    }

    // Otherwise collect the output chunk by chunk (after what the direct buffer took, if
    // any) and copy it into one result buffer at the end. The converters keep what a full
    // chunk could not take (the rest of a cut character, the unread part of the pivot) for
    // the next pass, so no character is cut or lost.
    std::unique_ptr<char, FreeDeleter> chunk(static_cast<char*>(std::malloc(CHUNK_BYTES)));
    if (!chunk) {
        return U_MEMORY_ALLOCATION_ERROR;
    }
    vuko::vukoxml::CBuffer chunks;
    vuko::vukoxml::CBuffer* last = &chunks;
    const std::size_t head = static_cast<std::size_t>(directEnd - direct.get());
    do {
        char* target = chunk.get();
        conversionStatus = conversion.convertInto(&target, chunk.get() + CHUNK_BYTES);
        if (target != chunk.get()) {
            last = last->appendChunk(chunk.get(), static_cast<int>(target - chunk.get()));
        }
    } while (conversionStatus == U_BUFFER_OVERFLOW_ERROR);
    conversion.releasePivot();
    chunk.reset();

    const long total = static_cast<long>(head) + chunks.size();
    *result = static_cast<char*>(std::calloc(total > 0 ? static_cast<std::size_t>(total) : 1u, 2));
    if (*result != nullptr) {
        if (head > 0) std::memcpy(*result, direct.get(), head);
        chunks.copyTo(*result + head, total - static_cast<long>(head));
    }
    *length = static_cast<unsigned long>(total);
    return U_FAILURE(conversionStatus) ? conversionStatus : U_ZERO_ERROR;
}

int iconvToString(const std::string& toEncoding, const std::string& fromEncoding, const char* begin, const char* end,
                  std::string& converted, bool endAtNul, bool strict) {
    errno = 0;
    converted.clear();
    Conversion conversion(begin, end);
    UErrorCode status = conversion.open(toEncoding, fromEncoding);
    if (U_FAILURE(status)) {
        return status;
    }
    if (endAtNul) {
        conversion.stopAtNul();
    }
    if (strict) {
        conversion.makeStrict();
    }

    // Start with room for half as much again as the input (enough for the usual text in
    // the usual code pages, and never more than the output can need) and grow by half
    // whenever the converter reports a full target; it goes on where it stopped.
    const std::size_t inputBytes = static_cast<std::size_t>(end - begin);
    const std::size_t estimate = conversion.outputEstimate();
    const std::size_t initial = inputBytes + inputBytes / 2 + 64;
    converted.resize(estimate > 0 && estimate < initial ? estimate : initial);
    std::size_t written = 0;
    UErrorCode conversionStatus = U_ZERO_ERROR;
    for (;;) {
        char* target = &converted[0] + written;
        conversionStatus = conversion.convertInto(&target, &converted[0] + converted.size());
        written = static_cast<std::size_t>(target - &converted[0]);
        if (conversionStatus != U_BUFFER_OVERFLOW_ERROR) break;
        converted.resize(converted.size() + converted.size() / 2 + 64);
    }
    converted.resize(written);
    return U_FAILURE(conversionStatus) ? conversionStatus : U_ZERO_ERROR;
}
