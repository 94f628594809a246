/*
 * Compares the first two Testmerker elements of an XML text: none at all passes, two must agree,
 * and a lone one passes just when its value is nine zeros. hasMatchingTestmerker decides and words
 * the message; checkTestmerkerInternal wraps it for C strings and copies the message into the
 * caller's buffer.
 */
#include "vukoxml/checkTestmerkerInternal.h"

#include <cstring>

namespace {
const std::string OEFFNEN = "<Testmerker>";
const std::string SCHLIESSEN = "</Testmerker>";
const std::string ECHTFALL = "000000000";
const std::string::size_type BREITE = 9;
const std::string OHNE_ENDE = "Testmerkerelement muss mit </Testmerker> abgeschlossen werden";
}  // namespace

bool hasMatchingTestmerker(const std::string& xml, std::string& msg) {
    const std::string::size_type p1 = xml.find(OEFFNEN);
    if (p1 == std::string::npos) {
        msg.clear();
        return true;
    }
    const std::string::size_type c1 = xml.find(SCHLIESSEN, p1);
    if (c1 == std::string::npos) {
        msg = OHNE_ENDE;
        return false;
    }
    // The nine characters right before the end tag are taken. The start tag has twelve, and c1
    // lies behind it, so the subtraction cannot wrap.
    const std::string erster = xml.substr(c1 - BREITE, BREITE);
    const std::string::size_type p2 = xml.find(OEFFNEN, p1 + OEFFNEN.size());
    std::string zweiter;
    if (p2 == std::string::npos) {
        if (erster != ECHTFALL) {
            msg = "Nur ein Testmerkerelement vorhanden. (Entweder zwei oder null nichtleere Testmerker-Elemente)";
            return false;
        }
        // Stands in for the absent second marker, so the comparison below succeeds and msg becomes
        // the zeros.
        zweiter = ECHTFALL;
    } else {
        const std::string::size_type c2 = xml.find(SCHLIESSEN, p2);
        if (c2 == std::string::npos) {
            msg = OHNE_ENDE;
            return false;
        }
        zweiter = xml.substr(c2 - BREITE, BREITE);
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
