#ifndef VUKOXML_PLATFORM_XMLZEICHEN_H
#define VUKOXML_PLATFORM_XMLZEICHEN_H

#include <string>

#include "vukoxml/VukoException.h"

namespace vuko {
namespace vukoxml {

// A text holds a character that the library does not write: one that XML 1.0 cannot carry
// in any form, a control character that the library's readers refuse, or bytes that the
// input encoding does not hold. Code 610301001; the message names the caller's bytes, where
// they stand and why they are refused.
class UngueltigesXmlZeichen : public ::VukoException {
public:
    // bytes: the caller's bytes of the character; grund: the reason the message gives.
    UngueltigesXmlZeichen(const std::string& bytes, const std::string& ort, const std::string& grund);
    ~UngueltigesXmlZeichen() noexcept override;

    // The same refusal for the text standing at another place (a writer names its case key).
    UngueltigesXmlZeichen an(const std::string& anderOrt) const;

private:
    std::string bytes;
    std::string grund;
};

// Runs schritt; a character refused in it is reported at ort (the case key or the element's
// path) instead of the place the builder knows.
template <class Schritt>
auto mitOrt(const std::string& ort, Schritt&& schritt) -> decltype(schritt()) {
    try {
        return schritt();
    } catch (const UngueltigesXmlZeichen& e) {
        throw e.an(ort);
    }
}

// Whether two encoding names name the same encoding as ICU sees it (aliases, case and
// punctuation aside); a name that ICU does not know matches only its own spelling under
// ICU's name comparison.
bool gleicheKodierung(const std::string& a, const std::string& b);

// Whether the character is one the writers refuse: C0 but tab, line feed and carriage
// return; DEL and C1 (0x7F-0x9F, which the readers' formal checks forbid); U+FFFE, U+FFFF;
// surrogates.
bool istVerbotenesZeichen(unsigned long zeichen);

// Throws UngueltigesXmlZeichen for the first character of text (in the input encoding
// kodierung) that the writers refuse or that the encoding does not hold; ort names where
// the text stands ("Feld 0102"). The check reads the caller's bytes, before any
// conversion. An encoding that ICU cannot open is left to the conversion to refuse.
void pruefeEingabe(const std::string& kodierung, const std::string& text, const std::string& ort);

// The same, refusing tab, line feed and carriage return too: the library's readers refuse
// them in header values and in every value of an advance return.
void pruefeEinzeilig(const std::string& kodierung, const std::string& text, const std::string& ort);

// The text of the input encoding kodierung as UTF-8, converted strictly: bytes that the
// encoding does not hold are refused (UngueltigesXmlZeichen naming the bytes and ort),
// never replaced. Sets bekannt to false, and returns nothing, when ICU cannot open the
// encoding.
std::string eingabeAlsUtf8(const std::string& kodierung, const std::string& text, const std::string& ort,
                           bool& bekannt);

}  // namespace vukoxml
}  // namespace vuko

#endif
