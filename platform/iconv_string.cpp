#include "vukoxml/iconv_string.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utypes.h>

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

    // Converts into [*target, limit) and on from there; returns the final status (the
    // buffer overflow status when the target filled up before the output was complete).
    // Once the input is used up, what the input converter keeps back for a following byte
    // is taken and the target converter is flushed, so that a stateful code page closes its
    // shift run; an incomplete sequence at the very end of the input becomes a substitution
    // character, and the converters are reset when they are next handed out.
    UErrorCode convertInto(char** target, char* limit) {
        UErrorCode status = U_ZERO_ERROR;
        if (!inputDone) {
            // ICU's own loop, with its direct paths between UTF-8 and many code pages.
            ucnv_convertEx(output, input, target, limit, &source, sourceEnd, pivot.get(), &pivotSource, &pivotTarget,
                           pivot.get() + PIVOT_UNITS, false, false, &status);
            if (U_FAILURE(status)) {
                return status;  // the buffer overflow status among them: go on with the next target
            }
            inputDone = true;
            pivotSource = pivotTarget = pivot.get();
            flushInput();
        }
        ucnv_fromUnicode(output, target, limit, const_cast<const UChar**>(&pivotSource), pivotTarget, nullptr, true,
                         &status);
        return status;
    }

    void releasePivot() { pivot.reset(); }
    UConverter* inputConverter() const { return input; }
    UConverter* outputConverter() const { return output; }

private:
    // Takes what the input converter still holds into the empty pivot; a sequence cut off at
    // the end becomes the substitution character. What it holds is a character or two, far
    // less than the pivot takes.
    void flushInput() {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(input, &pivotTarget, pivot.get() + PIVOT_UNITS, &source, sourceEnd, nullptr, true, &status);
    }

    UConverter* input = nullptr;
    UConverter* output = nullptr;
    std::unique_ptr<UChar, FreeDeleter> pivot;
    const char* source;
    const char* sourceEnd;
    UChar* pivotSource = nullptr;
    UChar* pivotTarget = nullptr;
    bool inputDone = false;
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

namespace {

std::string hexCode(std::uint32_t codePoint) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned int>(codePoint));
    return digits;
}

std::string hexBytes(const char* bytes, int8_t length) {
    std::string text;
    for (int8_t i = 0; i < length; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned int>(static_cast<unsigned char>(bytes[i])));
        text += (i > 0 ? " " : "") + std::string(digits);
    }
    return text;
}

std::string conversionHead(const std::string& toEncoding, const std::string& fromEncoding) {
    return "Konvertierung von '" + fromEncoding + "' nach '" + toEncoding + "': ";
}

// Leaves the failure status of every character the code page lacks in place, default-
// ignorable ones included (ICU's own stopping callback lets those pass as converted to
// nothing).
void stopAtEveryCharacter(const void* /*context*/, UConverterFromUnicodeArgs* /*args*/, const UChar* /*units*/,
                          int32_t /*length*/, UChar32 /*codePoint*/, UConverterCallbackReason /*reason*/,
                          UErrorCode* /*status*/) {}

// Restores the cached converters' callbacks when a strict conversion ends.
struct StrictCallbacks {
    UConverter* input;
    UConverter* output;
    StrictCallbacks(UConverter* in, UConverter* out) : input(in), output(out) {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(input, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setToUCallBack(output, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(output, stopAtEveryCharacter, nullptr, nullptr, nullptr, &status);
    }
    ~StrictCallbacks() {
        UErrorCode status = U_ZERO_ERROR;
        ucnv_setToUCallBack(input, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
        ucnv_setToUCallBack(output, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &status);
        ucnv_setFromUCallBack(output, substituteEveryCharacter, nullptr, nullptr, nullptr, &status);
    }
    StrictCallbacks(const StrictCallbacks&) = delete;
    StrictCallbacks& operator=(const StrictCallbacks&) = delete;
};

// Decodes all of [begin, end) and flushes; offsets (when given) receive each unit's byte
// offset. Returns ICU's status; on a failure `source` stands behind the offending bytes.
UErrorCode decodeWhole(UConverter* converter, const char* begin, const char* end, std::u16string& units,
                       std::vector<int32_t>* offsets, const char*& source) {
    ucnv_resetToUnicode(converter);
    source = begin;
    units.resize(static_cast<std::size_t>(end - begin) + 16);
    if (offsets != nullptr) {
        offsets->resize(units.size());
    }
    std::size_t written = 0;
    for (;;) {
        const char* const pieceStart = source;
        UChar* target = reinterpret_cast<UChar*>(&units[0]) + written;
        UChar* const targetStart = target;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_toUnicode(converter, &target, reinterpret_cast<UChar*>(&units[0]) + units.size(), &source, end,
                       offsets != nullptr ? offsets->data() + written : nullptr, true, &status);
        const std::size_t produced = static_cast<std::size_t>(target - targetStart);
        if (offsets != nullptr) {
            for (std::size_t i = written; i < written + produced; ++i) {
                if ((*offsets)[i] >= 0) {
                    (*offsets)[i] += static_cast<int32_t>(pieceStart - begin);
                }
            }
        }
        written += produced;
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            units.resize(written);
            if (offsets != nullptr) {
                offsets->resize(written);
            }
            return status;
        }
        units.resize(units.size() + units.size() / 2 + 16);
        if (offsets != nullptr) {
            offsets->resize(units.size());
        }
    }
}

// Encodes all of units and flushes. Returns ICU's status; on a failure `source` stands
// behind the offending character.
UErrorCode encodeWhole(UConverter* converter, const std::u16string& units, std::string& bytes, const UChar*& source) {
    ucnv_resetFromUnicode(converter);
    const UChar* const begin = reinterpret_cast<const UChar*>(units.data());
    const UChar* const end = begin + units.size();
    source = begin;
    bytes.resize(units.size() * 2 + 16);
    std::size_t written = 0;
    for (;;) {
        char* target = &bytes[0] + written;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, &bytes[0] + bytes.size(), &source, end, nullptr, true, &status);
        written = static_cast<std::size_t>(target - &bytes[0]);
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            bytes.resize(written);
            return status;
        }
        bytes.resize(bytes.size() + bytes.size() / 2 + 16);
    }
}

// Whether the input may hold a NUL character: in every code page but UTF-7 and IMAP
// mailbox names a NUL has a zero byte.
bool mayHoldNul(UConverter* input, const char* begin, const char* end) {
    const UConverterType type = ucnv_getType(input);
    return type == UCNV_UTF7 || type == UCNV_IMAP_MAILBOX ||
           std::memchr(begin, 0, static_cast<std::size_t>(end - begin)) != nullptr;
}

}  // namespace

int iconvToString(const std::string& toEncoding, const std::string& fromEncoding, const char* begin, const char* end,
                  std::string& converted, bool endAtNul) {
    errno = 0;
    converted.clear();
    Conversion conversion(begin, end);
    UErrorCode status = conversion.open(toEncoding, fromEncoding);
    if (U_FAILURE(status)) {
        return status;
    }
    if (endAtNul) {
        // The text ends at its first NUL character, found by decoding the whole input: a zero
        // byte may belong to another character (SCSU, BOCU-1, double-byte code pages, UTF-16),
        // and the position a stateful decoder reports for a character is not always where
        // its bytes begin. The characters before it are then encoded as they are.
        UConverter* input = conversion.inputConverter();
        if (mayHoldNul(input, begin, end)) {
            std::u16string units;
            const char* stopped = begin;
            status = decodeWhole(input, begin, end, units, nullptr, stopped);
            const std::size_t nul = units.find(u'\0');
            if (U_SUCCESS(status) && nul != std::u16string::npos) {
                units.resize(nul);
                const UChar* at = nullptr;
                status = encodeWhole(conversion.outputConverter(), units, converted, at);
                return U_FAILURE(status) ? status : U_ZERO_ERROR;
            }
            ucnv_resetToUnicode(input);
        }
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

namespace {

UChar32 codePointAt(const std::u16string& units, std::size_t at) {
    UChar32 c = 0;
    U16_GET(units.data(), 0, at, units.size(), c);
    return c;
}

std::string bytePosition(const std::vector<int32_t>& offsets, std::size_t unit) {
    for (std::size_t i = std::min(unit, offsets.size()); i < offsets.size(); ++i) {
        if (offsets[i] >= 0) {
            return "an Byte " + vuko::vukoutil::long2String(offsets[i]);
        }
    }
    return "am Ende";
}

}  // namespace

int iconvToStringStrict(const std::string& toEncoding, const std::string& fromEncoding, const char* begin,
                        const char* end, std::string& converted, std::string& failure, bool endAtNul) {
    errno = 0;
    converted.clear();
    failure.clear();
    const std::string head = conversionHead(toEncoding, fromEncoding);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* input = getConverter(fromEncoding, status);
    if (U_FAILURE(status)) {
        logOpenFailure("Eingangskonverter ", fromEncoding, status);
        failure = head + "kein Konverter f\374r '" + fromEncoding + "' (" + u_errorName(status) + ")";
        return status;
    }
    UConverter* output = getConverter(toEncoding, status);
    if (U_FAILURE(status)) {
        logOpenFailure("Ausgangskonverter ", toEncoding, status);
        failure = head + "kein Konverter f\374r '" + toEncoding + "' (" + u_errorName(status) + ")";
        return status;
    }
    if (begin == end) {
        return U_ZERO_ERROR;
    }
    StrictCallbacks callbacks(input, output);

    // Decode the whole input; every byte must belong to a character of the source.
    std::u16string units;
    std::vector<int32_t> offsets;
    const char* stopped = begin;
    status = decodeWhole(input, begin, end, units, &offsets, stopped);
    if (U_FAILURE(status)) {
        char invalid[32];
        int8_t length = sizeof invalid;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidChars(input, invalid, &length, &ignored);
        if (U_FAILURE(ignored)) {
            length = 0;
        }
        const long at = static_cast<long>(stopped - begin) - length;
        failure = head + (status == U_TRUNCATED_CHAR_FOUND ? "unvollst\344ndige" : "ung\374ltige") + " Bytefolge " +
                  hexBytes(invalid, length) + " an Byte " + vuko::vukoutil::long2String(at) + " in '" + fromEncoding +
                  "'";
        return status;
    }
    if (endAtNul) {
        const std::size_t nul = units.find(u'\0');
        if (nul != std::u16string::npos) {
            units.resize(nul);
            offsets.resize(nul);
        }
    }

    // Encode it; a character the target lacks stops the conversion.
    const UChar* stoppedAt = nullptr;
    status = encodeWhole(output, units, converted, stoppedAt);
    if (U_FAILURE(status)) {
        UChar invalid[8];
        int8_t length = 8;
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidUChars(output, invalid, &length, &ignored);
        if (U_FAILURE(ignored) || length <= 0) {
            length = 1;
        }
        const std::size_t unit = static_cast<std::size_t>(
            std::max<std::ptrdiff_t>(0, stoppedAt - reinterpret_cast<const UChar*>(units.data()) - length));
        const UChar32 c = unit < units.size() ? codePointAt(units, unit) : 0;
        failure = head + "Zeichen " + hexCode(static_cast<std::uint32_t>(c)) + " " + bytePosition(offsets, unit) +
                  (status == U_INVALID_CHAR_FOUND
                       ? " ist in '" + toEncoding + "' nicht darstellbar"
                       : " kann nicht geschrieben werden (" + std::string(u_errorName(status)) + ")");
        converted.clear();
        return status;
    }

    // Read the output back: a character the target writes as nothing, or as another
    // character, is lost as surely as one it lacks.
    std::u16string back;
    status = decodeWhole(output, converted.data(), converted.data() + converted.size(), back, nullptr, stopped);
    if (U_FAILURE(status) || back != units) {
        std::size_t unit = 0;
        while (unit < units.size() && unit < back.size() && units[unit] == back[unit]) {
            ++unit;
        }
        if (unit > 0 && U16_IS_TRAIL(units[std::min(unit, units.size() - 1)]) && unit < units.size()) {
            --unit;
        }
        const UChar32 c = unit < units.size() ? codePointAt(units, unit) : 0;
        failure = head + "Zeichen " + hexCode(static_cast<std::uint32_t>(c)) + " " + bytePosition(offsets, unit) +
                  " geht in '" + toEncoding + "' verloren";
        converted.clear();
        return U_INVALID_CHAR_FOUND;
    }
    return U_ZERO_ERROR;
}

std::string conversionFailureText(const std::string& toEncoding, const std::string& fromEncoding, int status) {
    const std::string head = conversionHead(toEncoding, fromEncoding);
    UErrorCode probe = U_ZERO_ERROR;
    for (const std::string* name : {&fromEncoding, &toEncoding}) {
        probe = U_ZERO_ERROR;
        if (getConverter(*name, probe) == nullptr) {
            return head + "kein Konverter f\374r '" + *name + "' (" + u_errorName(probe) + ")";
        }
    }
    return head + "fehlgeschlagen (" + u_errorName(static_cast<UErrorCode>(status)) + ")";
}
