#ifndef VUKO_TESTS_WRITERS_MORVEXFTINTERNTESTHILFEN_H
#define VUKO_TESTS_WRITERS_MORVEXFTINTERNTESTHILFEN_H

// Helpers of the internal file-transfer tests: legacy records by 0-based position, data
// files, Base64 decoding and parsing written documents back.

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLString.hpp>

#include "support/ParseBack.h"
#include "vukobasis/Bundesland.h"
#include "vukobasis/MorvexDatensatzV07.h"
#include "vukobasis/standin/Bundesland.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Einstellungen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VUkOVersion.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Einstellungen.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VUkOVersion.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/XercesClient.h"

namespace ftintern_test {

// Writes text into the record from 0-based position pos on.
inline void setze(MorvexDatensatzV07& satz, std::size_t pos, const std::string& text) { satz.setFeld(pos + 1, text); }

// The fixture record: tax office 9198 (Bavaria), data kind "VV", no tax-kind number, year
// 2011, manufacturer 74931, four supplier texts with umlauts, a test-case marker.
inline MorvexDatensatzV07 beispielSatz() {
    MorvexDatensatzV07 satz;
    setze(satz, 3, "07");
    setze(satz, 5, "9198");
    setze(satz, 23, "  ");
    setze(satz, 25, "2011");
    setze(satz, 45, "VV");
    setze(satz, 55, "0003");
    setze(satz, 59, "ABC");
    setze(satz, 68, "LEGACY68BIS81X");
    setze(satz, 82, "74931");
    setze(satz, 87, "Steuerb\374ro M\374ller");
    setze(satz, 132, "Hauptstra\337e 5");
    setze(satz, 162, "80331");
    setze(satz, 167, "M\374nchen");
    setze(satz, 246, "PRODUKT   ");
    setze(satz, 256, "700000004");
    setze(satz, 275, "Text der Altdaten an den Positionen 275 bis 354, genau achtzig Zeichen lang.....");
    return satz;
}

// The fixture record with another tax office; kurzName (unless null) becomes the short
// name of federal state 91, after the stand-in's states are reset.
inline MorvexDatensatzV07 satzMitFinanzamt(const std::string& finanzamt, const char* kurzName) {
    vuko::standin::resetBundesland();
    if (kurzName != nullptr) {
        vuko::standin::setBundeslandKurzName(91, kurzName);
    }
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 5, finanzamt);
    return satz;
}

// The state every test starts from: fixed clock, fresh stand-ins, default loggers.
inline void standardZustand() {
    vuko::standin::resetLoggers();
    vuko::standin::resetAll();
    vuko::standin::setEinstellungenTestmerker("");
    vuko::standin::setProduktVersion(17, 4, 6, 64001);
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 9, 15, 3));
}

inline void schreibeDatei(const std::string& pfad, const std::string& inhalt) {
    std::ofstream datei(pfad.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
    datei.write(inhalt.data(), static_cast<std::streamsize>(inhalt.size()));
}

// n bytes running through every value 0..255, so NUL, CR, LF and 0xFF all occur.
inline std::string datenBytes(std::size_t n) {
    std::string daten(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        daten[i] = static_cast<char>(i % 256);
    }
    return daten;
}

// Decodes Base64 text, skipping line breaks; a character outside the alphabet fails the test.
inline std::string base64Decode(const std::string& text) {
    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string ergebnis;
    unsigned int puffer = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            continue;
        }
        if (c == '=') {
            break;
        }
        const std::size_t wert = ALPHABET.find(c);
        if (wert == std::string::npos) {
            ADD_FAILURE() << "not a Base64 character: " << static_cast<int>(static_cast<unsigned char>(c));
            return ergebnis;
        }
        puffer = (puffer << 6) | static_cast<unsigned int>(wert);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            ergebnis.push_back(static_cast<char>((puffer >> bits) & 0xFF));
        }
    }
    return ergebnis;
}

// The text without line feeds.
inline std::string ohneZeilenumbrueche(const std::string& text) {
    std::string ergebnis;
    for (const char c : text) {
        if (c != '\n') {
            ergebnis.push_back(c);
        }
    }
    return ergebnis;
}

// What a namespace-aware parse of a written document finds: its errors, and for each
// element name asked for, the texts of the elements of that name in document order.
struct GelesenesDokument {
    int fehler = 0;
    std::string wurzelName;
    std::string wurzelNamespace;
    std::vector<std::string> texte(const std::string& name) const {
        std::vector<std::string> ergebnis;
        for (const auto& eintrag : elemente) {
            if (eintrag.first == name) {
                ergebnis.push_back(eintrag.second);
            }
        }
        return ergebnis;
    }
    std::vector<std::pair<std::string, std::string>> elemente;
};

inline std::string alsText(const XMLCh* text) {
    if (text == nullptr) {
        return std::string();
    }
    char* bytes = xercesc::XMLString::transcode(text);
    std::string ergebnis(bytes);
    xercesc::XMLString::release(&bytes);
    return ergebnis;
}

// Parses the document (no external loading) and collects every element's text content.
inline GelesenesDokument parse(const std::string& xml) {
    GelesenesDokument ergebnis;
    ergebnis.fehler = vuko_test::parseErrorCount(xml, [&ergebnis](const xercesc::DOMDocument& dokument) {
        const xercesc::DOMElement* wurzel = dokument.getDocumentElement();
        ergebnis.wurzelName = alsText(wurzel->getLocalName());
        ergebnis.wurzelNamespace = alsText(wurzel->getNamespaceURI());
        xercesc::DOMNodeList* alle = dokument.getElementsByTagNameNS(u"*", u"*");
        for (XMLSize_t i = 0; i < alle->getLength(); ++i) {
            xercesc::DOMNode* knoten = alle->item(i);
            ergebnis.elemente.emplace_back(alsText(knoten->getLocalName()), alsText(knoten->getTextContent()));
        }
    });
    return ergebnis;
}

}  // namespace ftintern_test

#endif
