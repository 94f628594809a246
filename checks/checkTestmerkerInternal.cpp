#include "vukoxml/checkTestmerkerInternal.h"

#include <cstring>

#include "checks/XmlTagScanner.h"
#include "vukoxml/VukoXML.h"

namespace {
const std::string TESTMERKER = "Testmerker";
const std::string ECHTFALL = "000000000";
const std::string::size_type BREITE = 9;
const std::string OHNE_ENDE = "Testmerkerelement muss mit </Testmerker> abgeschlossen werden";

// The marker value: the nine characters before the end tag (a shorter value is read
// together with the end of its opening tag); an empty-element tag holds nothing.
std::string wert(const std::string& xml, const vuko::io::checks::xmltext::RawElement& element) {
    if (element.endTagStart == element.contentStart) return std::string();
    const std::string::size_type anfang = element.endTagStart < BREITE ? 0 : element.endTagStart - BREITE;
    return xml.substr(anfang, element.endTagStart - anfang);
}
}  // namespace

// The markers are found as the header reader finds them: by local name in the filing
// namespace (or in none), whatever the prefix, never inside comments, CDATA or PIs.
bool hasMatchingTestmerker(const std::string& xml, std::string& msg) {
    const std::vector<vuko::io::checks::xmltext::RawElement> marker =
        vuko::io::checks::xmltext::findElements(xml, TESTMERKER, VukoXML::defaultNamespace(), 2);
    if (marker.empty()) {
        msg.clear();
        return true;
    }
    if (marker[0].endTagStart == std::string::npos) {
        msg = OHNE_ENDE;
        return false;
    }
    const std::string erster = wert(xml, marker[0]);
    std::string zweiter;
    if (marker.size() < 2) {
        if (erster != ECHTFALL) {
            msg = "Nur ein Testmerkerelement vorhanden. (Entweder zwei oder null nichtleere Testmerker-Elemente)";
            return false;
        }
        zweiter = ECHTFALL;
    } else {
        if (marker[1].endTagStart == std::string::npos) {
            msg = OHNE_ENDE;
            return false;
        }
        zweiter = wert(xml, marker[1]);
    }
    if (erster == zweiter) {
        msg = erster;
        return true;
    }
    msg = "Erster Testmerker (" + erster + ") entspricht nicht dem zweiten (" + zweiter + ").";
    return false;
}

bool checkTestmerkerInternal(const char* xml, char* msgBuf) {
    if (xml == nullptr) return false;
    std::string msg;
    const bool ergebnis = hasMatchingTestmerker(xml, msg);
    if (msgBuf == nullptr) return ergebnis;
    // The length of the text already in the buffer counts as its size, so the caller must fill it
    // beforehand; an empty string gets no message. With length 10, a 4-byte message fills places 0
    // to 3 and zeros go to 4 to 8, while a 12-byte one is cut to 9.
    const std::size_t kapazitaet = std::strlen(msgBuf);
    if (kapazitaet == 0) return ergebnis;
    // The last usable place and the terminator keep what they held.
    const std::size_t n = msg.size() < kapazitaet - 1 ? msg.size() : kapazitaet - 1;
    std::memcpy(msgBuf, msg.data(), n);
    for (std::size_t i = n; i + 1 < kapazitaet; ++i) msgBuf[i] = '\0';
    return ergebnis;
}
