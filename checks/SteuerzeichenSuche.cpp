#include "checks/SteuerzeichenSuche.h"

#include <cstdint>
#include <cstring>

#include <emmintrin.h>

namespace vuko {
namespace io {
namespace checks {

namespace {

// A byte lies in lo..lo+span-1 exactly when x - lo, read as unsigned, is below span: after
// adding 128 that is a signed comparison, so each range costs an addition and a comparison.
inline __m128i unten(__m128i x) {  // 1..31
    return _mm_cmpgt_epi8(_mm_set1_epi8(-128 + 31), _mm_add_epi8(x, _mm_set1_epi8(127)));
}
inline __m128i oben(__m128i x) {  // 127..159
    return _mm_cmpgt_epi8(_mm_set1_epi8(-128 + 33), _mm_add_epi8(x, _mm_set1_epi8(1)));
}
// Tab, line feed and carriage return.
inline __m128i zeilenzeichen(__m128i x) {
    return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(9)), _mm_cmpeq_epi8(x, _mm_set1_epi8(10))),
                        _mm_cmpeq_epi8(x, _mm_set1_epi8(13)));
}

// The hits among sixteen bytes, one flag byte (0xFF) each.
inline __m128i treffer(__m128i x, bool mitNewline) {
    if (mitNewline) return _mm_or_si128(unten(x), oben(x));
    return _mm_or_si128(_mm_andnot_si128(zeilenzeichen(x), unten(x)), oben(x));
}

inline unsigned maske(__m128i x, bool mitNewline) {
    return static_cast<unsigned>(_mm_movemask_epi8(treffer(x, mitNewline)));
}

inline __m128i lade(const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

inline std::uint32_t lade4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Texts of fewer than sixteen bytes (most values): the bytes are gathered into one block by
// two overlapping loads (zero bytes around them are never hits); the flags stay in text order,
// so the lowest one is the first hit.
std::size_t kurz(const char* p, std::size_t n, bool mitNewline) {
    if (n >= 8) {
        const __m128i v = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8)));
        const unsigned m = maske(v, mitNewline);
        if (m == 0) return n;
        return (m & 0xFFu) != 0 ? static_cast<std::size_t>(__builtin_ctz(m))
                                : n - 8 + static_cast<std::size_t>(__builtin_ctz(m >> 8));
    }
    if (n >= 4) {
        const __m128i v = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(lade4(p))),
                                             _mm_cvtsi32_si128(static_cast<int>(lade4(p + n - 4))));
        const unsigned m = maske(v, mitNewline);
        if (m == 0) return n;
        return (m & 0xFu) != 0 ? static_cast<std::size_t>(__builtin_ctz(m))
                               : n - 4 + static_cast<std::size_t>(__builtin_ctz(m >> 4));
    }
    if (n == 0) return 0;
    // The first, middle and last byte (for one to three bytes: all of them, in order).
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    const __m128i v = _mm_cvtsi32_si128(static_cast<int>(u[0] | (u[n / 2] << 8) | (u[n - 1] << 16)));
    const unsigned m = maske(v, mitNewline);
    if (m == 0) return n;
    const unsigned erstes = static_cast<unsigned>(__builtin_ctz(m));
    return erstes == 0 ? 0 : erstes == 1 ? n / 2 : n - 1;
}

// Texts of sixteen bytes and more.
template <bool mitNewline>
std::size_t lang(const char* bytes, std::size_t laenge) {
    std::size_t i = 0;
    // Whole documents: four blocks a step. Their flags for 1..31 and 127..159 are joined first
    // (most documents hold none of these bytes); tab, line feed and carriage return are taken
    // out only where one of them is there. The exact place is found after a hit.
    for (; i + 64 <= laenge; i += 64) {
        const __m128i a = lade(bytes + i);
        const __m128i b = lade(bytes + i + 16);
        const __m128i c = lade(bytes + i + 32);
        const __m128i d = lade(bytes + i + 48);
        const __m128i ua = unten(a), ub = unten(b), uc = unten(c), ud = unten(d);
        const __m128i o = _mm_or_si128(_mm_or_si128(oben(a), oben(b)), _mm_or_si128(oben(c), oben(d)));
        if (_mm_movemask_epi8(_mm_or_si128(o, _mm_or_si128(_mm_or_si128(ua, ub), _mm_or_si128(uc, ud)))) == 0) continue;
        if (mitNewline) break;
        const __m128i genau =
            _mm_or_si128(_mm_or_si128(_mm_andnot_si128(zeilenzeichen(a), ua), _mm_andnot_si128(zeilenzeichen(b), ub)),
                         _mm_or_si128(_mm_andnot_si128(zeilenzeichen(c), uc), _mm_andnot_si128(zeilenzeichen(d), ud)));
        if (_mm_movemask_epi8(_mm_or_si128(o, genau)) != 0) break;
    }
    for (; i + 16 <= laenge; i += 16) {
        const unsigned m = maske(lade(bytes + i), mitNewline);
        if (m != 0) return i + static_cast<std::size_t>(__builtin_ctz(m));
    }
    if (i == laenge) return laenge;
    // The last block ends with the text; the bytes it shares with the one before held no hit.
    const unsigned m = maske(lade(bytes + laenge - 16), mitNewline);
    return m == 0 ? laenge : laenge - 16 + static_cast<std::size_t>(__builtin_ctz(m));
}

}  // namespace

std::size_t ersteSteuerzeichenStelle(const char* bytes, std::size_t laenge, bool mitNewline) {
    if (laenge < 16) return kurz(bytes, laenge, mitNewline);
    return mitNewline ? lang<true>(bytes, laenge) : lang<false>(bytes, laenge);
}

namespace {
thread_local const SteuerzeichenFreierText* markiert = nullptr;
}  // namespace

SteuerzeichenFreierText::SteuerzeichenFreierText(const std::string& t)
    : text(&t), daten(t.data()), laenge(t.size()), vorher(markiert) {
    markiert = this;
}

SteuerzeichenFreierText::~SteuerzeichenFreierText() { markiert = vorher; }

bool SteuerzeichenFreierText::gilt(const std::string& t) {
    for (const SteuerzeichenFreierText* m = markiert; m != nullptr; m = m->vorher) {
        if (m->text == &t && m->daten == t.data() && m->laenge == t.size()) return true;
    }
    return false;
}

}  // namespace checks
}  // namespace io
}  // namespace vuko
