#include "platform/XmlZeichen.h"

#include <map>
#include <mutex>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include "vukoutil/vuko_fehlercode.h"

namespace vuko {
namespace vukoxml {

namespace {

const char* const NICHT_DARSTELLBAR = "in XML 1.0 nicht darstellbar";
const char* const STEUERZEICHEN = "Steuerzeichen, das die Leser der Bibliothek abweisen";

std::string hex(const std::string& bytes) {
    static const char ZIFFERN[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const unsigned char zeichen = static_cast<unsigned char>(c);
        if (!text.empty()) {
            text += ' ';
        }
        text += std::string("0x") + ZIFFERN[zeichen >> 4] + ZIFFERN[zeichen & 0x0F];
    }
    return text;
}

// The place as the message shows it: a C0 byte or DEL in the name shows "?" there.
std::string lesbar(std::string ort) {
    for (char& c : ort) {
        const unsigned char zeichen = static_cast<unsigned char>(c);
        if (zeichen == 0x7F || (zeichen < 0x20 && zeichen != 0x09 && zeichen != 0x0A && zeichen != 0x0D)) {
            c = '?';
        }
    }
    return ort;
}

std::string meldung(const std::string& bytes, const std::string& ort, const std::string& grund) {
    return "Ung\374ltiges Zeichen " + hex(bytes) + " in " + lesbar(ort) + " (" + grund + ")";
}

const char* grundFuer(unsigned long zeichen) {
    return (zeichen >= 0x7F && zeichen <= 0x9F) || zeichen == 0x09 || zeichen == 0x0A || zeichen == 0x0D
               ? STEUERZEICHEN
               : NICHT_DARSTELLBAR;
}

// ICU's own name of an encoding (the converter name its alias table gives); the name itself
// when ICU does not know it.
std::string kanonisch(const std::string& name) {
    if (name.find('\0') != std::string::npos) {
        return name;
    }
    UErrorCode status = U_ZERO_ERROR;
    const char* eigen = ucnv_getAlias(name.c_str(), 0, &status);
    return U_SUCCESS(status) && eigen != nullptr ? std::string(eigen) : name;
}

bool gleicheKanonische(const std::string& a, const std::string& b) {
    if (a.find('\0') != std::string::npos || b.find('\0') != std::string::npos) {
        return a == b;
    }
    return ucnv_compareNames(a.c_str(), b.c_str()) == 0;
}

// Converters to Unicode that stop at the first byte they cannot read, kept per encoding
// and lent to one conversion at a time; a lock guards the lists.
class KonverterVorrat {
public:
    ~KonverterVorrat() {
        for (auto& eintrag : frei) {
            for (UConverter* k : eintrag.second) {
                ucnv_close(k);
            }
        }
    }

    UConverter* nimm(const std::string& name) {
        {
            const std::lock_guard<std::mutex> sperre(schutz);
            std::vector<UConverter*>& liste = frei[name];
            if (!liste.empty()) {
                UConverter* k = liste.back();
                liste.pop_back();
                return k;
            }
        }
        UErrorCode status = U_ZERO_ERROR;
        UConverter* k = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status) || k == nullptr) {
            return nullptr;
        }
        ucnv_setToUCallBack(k, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        if (U_FAILURE(status)) {
            ucnv_close(k);
            return nullptr;
        }
        return k;
    }

    // Runs in a destructor: when the list cannot take the converter for want of memory, the
    // converter is closed instead.
    void gib(const std::string& name, UConverter* k) noexcept {
        ucnv_resetToUnicode(k);
        try {
            const std::lock_guard<std::mutex> sperre(schutz);
            frei[name].push_back(k);
        } catch (...) {
            ucnv_close(k);
        }
    }

private:
    std::mutex schutz;
    std::map<std::string, std::vector<UConverter*>> frei;
};

KonverterVorrat& vorrat() {
    static KonverterVorrat einziger;
    return einziger;
}

class Geliehen {
public:
    explicit Geliehen(const std::string& name) : kodierung(name), konverter(vorrat().nimm(name)) {}
    ~Geliehen() {
        if (konverter != nullptr) {
            vorrat().gib(kodierung, konverter);
        }
    }
    Geliehen(const Geliehen&) = delete;
    Geliehen& operator=(const Geliehen&) = delete;
    UConverter* get() const { return konverter; }

private:
    std::string kodierung;
    UConverter* konverter;
};

void haengeUtf8An(std::string& aus, unsigned long z) {
    if (z < 0x80) {
        aus += static_cast<char>(z);
    } else if (z < 0x800) {
        aus += static_cast<char>(0xC0 | (z >> 6));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        aus += static_cast<char>(0xE0 | (z >> 12));
        aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | (z >> 18));
        aus += static_cast<char>(0x80 | ((z >> 12) & 0x3F));
        aus += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    }
}

// One walk over the caller's bytes, character by character: bytes the encoding does not
// hold are refused, and with pruefen so are the characters the writers refuse; aus (when
// given) receives the text as UTF-8. False when ICU cannot open the encoding.
bool gehe(const std::string& kodierung, const std::string& text, const std::string& ort, bool pruefen, bool einzeilig,
          std::string* aus) {
    const auto verboten = [einzeilig](unsigned long z) {
        return istVerbotenesZeichen(z) || (einzeilig && (z == 0x09 || z == 0x0A || z == 0x0D));
    };
    const std::string name = kanonisch(kodierung);
    if (name.find('\0') != std::string::npos) {
        return false;
    }
    const Geliehen konverter(name);
    if (konverter.get() == nullptr) {
        return false;
    }
    const char* quelle = text.data();
    const char* const ende = quelle + text.size();
    while (quelle < ende) {
        const char* const anfang = quelle;
        UErrorCode status = U_ZERO_ERROR;
        const UChar32 z = ucnv_getNextUChar(konverter.get(), &quelle, ende, &status);
        if (U_FAILURE(status) || quelle == anfang) {
            char ungelesen[32];
            int8_t laenge = static_cast<int8_t>(sizeof ungelesen);
            UErrorCode nachfrage = U_ZERO_ERROR;
            ucnv_getInvalidChars(konverter.get(), ungelesen, &laenge, &nachfrage);
            const std::string bytes = U_SUCCESS(nachfrage) && laenge > 0
                                          ? std::string(ungelesen, static_cast<std::size_t>(laenge))
                                          : std::string(anfang, quelle > anfang ? quelle : anfang + 1);
            throw UngueltigesXmlZeichen(bytes, ort, "nicht in der Eingabekodierung " + lesbar(kodierung));
        }
        const unsigned long zeichen = static_cast<unsigned long>(z);
        if (pruefen && verboten(zeichen)) {
            throw UngueltigesXmlZeichen(std::string(anfang, quelle), ort, grundFuer(zeichen));
        }
        if (aus != nullptr) {
            haengeUtf8An(*aus, zeichen);
        }
    }
    return true;
}

}  // namespace

UngueltigesXmlZeichen::UngueltigesXmlZeichen(const std::string& bytesText, const std::string& ort,
                                             const std::string& grundText)
    : ::VukoException(meldung(bytesText, ort, grundText), VUKO_XML_FEHLER), bytes(bytesText), grund(grundText) {}

UngueltigesXmlZeichen::~UngueltigesXmlZeichen() noexcept {}

UngueltigesXmlZeichen UngueltigesXmlZeichen::an(const std::string& anderOrt) const {
    return UngueltigesXmlZeichen(bytes, anderOrt, grund);
}

bool gleicheKodierung(const std::string& a, const std::string& b) {
    return gleicheKanonische(kanonisch(a), kanonisch(b));
}

bool istVerbotenesZeichen(unsigned long zeichen) {
    return (zeichen < 0x20 && zeichen != 0x09 && zeichen != 0x0A && zeichen != 0x0D) ||
           (zeichen >= 0x7F && zeichen <= 0x9F) || zeichen == 0xFFFE || zeichen == 0xFFFF ||
           (zeichen >= 0xD800 && zeichen <= 0xDFFF) || zeichen > 0x10FFFF;
}

void pruefeEingabe(const std::string& kodierung, const std::string& text, const std::string& ort) {
    gehe(kodierung, text, ort, true, false, nullptr);
}

void pruefeEinzeilig(const std::string& kodierung, const std::string& text, const std::string& ort) {
    gehe(kodierung, text, ort, true, true, nullptr);
}

std::string eingabeAlsUtf8(const std::string& kodierung, const std::string& text, const std::string& ort,
                           bool& bekannt) {
    std::string aus;
    aus.reserve(text.size());
    bekannt = gehe(kodierung, text, ort, false, false, &aus);
    return aus;
}

}  // namespace vukoxml
}  // namespace vuko
