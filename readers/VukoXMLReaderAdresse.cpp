// Address blocks (DatenLieferant, Berater, Unternehmer) into an Adresse.

#include <string>
#include <utility>

#include "platform/DebugLog.h"
#include "readers/SpurText.h"
#include "readers/VukoXMLReaderKonstanten.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoXMLReader.h"

using namespace vuko::xml::readerkonstanten;

namespace {

// Only these four are trimmed; other blanks, such as a no-break space, stay in the value.
const std::string TRIM_ZEICHEN(" \t\r\n");

// The text without the trim characters at either end, trimmed where it is (no copy).
std::string getrimmt(std::string text) {
    const std::string::size_type erstes = text.find_first_not_of(TRIM_ZEICHEN);
    if (erstes == std::string::npos) {
        return std::string();
    }
    // For "  A B " erstes is 2: the last character goes first, then the two in front, which leaves
    // "A B". Blanks inside the text are kept.
    text.erase(text.find_last_not_of(TRIM_ZEICHEN) + 1);
    text.erase(0, erstes);
    return text;
}

// The field of the address part of that element name, or null.
std::string* adressFeld(vuko::xml::Adresse& adresse, const std::string& name) {
    // Made once: the table is the same for every address element.
    static const std::pair<const std::string*, std::string vuko::xml::Adresse::*> teile[] = {
        {&BEZEICHNUNG, &vuko::xml::Adresse::bezeichnung},
        {&NAMENSVORSATZ, &vuko::xml::Adresse::namensvorsatz},
        {&NAMENSZUSATZ, &vuko::xml::Adresse::namenszusatz},
        {&NAME, &vuko::xml::Adresse::nachname},
        {&VORNAME, &vuko::xml::Adresse::vorname},
        {&STR, &vuko::xml::Adresse::strasse},
        {&HAUSNUMMER, &vuko::xml::Adresse::hausnummer},
        {&HNRZUSATZ, &vuko::xml::Adresse::hsnrZusatz},
        {&ANSCHRIFTENZUSATZ, &vuko::xml::Adresse::anschriftenZusatz},
        {&ORT, &vuko::xml::Adresse::ort},
        {&PLZ, &vuko::xml::Adresse::plz},
        {&AUSLANDSPLZ, &vuko::xml::Adresse::auslandsPlz},
        {&LAND, &vuko::xml::Adresse::land},
        {&POSTFACHORT, &vuko::xml::Adresse::postfachOrt},
        {&POSTFACH, &vuko::xml::Adresse::postfach},
        {&POSTFACHPLZ, &vuko::xml::Adresse::postfachPlz},
        {&GKPLZ, &vuko::xml::Adresse::grosskundenPlz},
        {&TELEFON, &vuko::xml::Adresse::telefon},
        {&EMAIL, &vuko::xml::Adresse::email},
    };
    // A foreign element arrives as "{uri}name", so its local name alone does not match an entry.
    for (const auto& teil : teile) {
        if (*teil.first == name) {
            return &(adresse.*(teil.second));
        }
    }
    return nullptr;
}

}  // namespace

// Fills the fields as their elements come. A repeated element replaces the earlier value, and
// fields the block does not state keep what adresse held before the call. The walk ends on the
// block's end tag; 0 is returned even if unknown elements were reported, so callers must also look
// at the error count.
vuko_fehlercode VukoXMLReader::readAddress(const std::string& adressart, vuko::xml::Adresse& adresse) {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("VukoXMLReader::readAddress(const std::string& Adressart: " + adressart + ")");
    }
    adresse.adressart = adressart;
    std::string freitext;
    // The text run since the last tag: pieces split by comments, PIs or CDATA sections are
    // joined here and trimmed once, when an element starts or ends the run.
    std::string lauf;
    const auto schliesseLauf = [&] {
        if (lauf.empty()) return;
        std::string stueck = getrimmt(std::move(lauf));
        // A moved-from string has no guaranteed content; the tests for an empty run rely on this
        // clear.
        lauf.clear();
        if (freitext.empty()) {
            freitext.swap(stueck);
        } else {
            // Runs are joined without a separator: " Muster " and " GmbH " on both sides of a
            // field element give "MusterGmbH".
            freitext += stueck;
        }
        // Each run was bounded while it grew; this bounds their sum.
        pruefeTextGrenze(freitext, adressart);
    };
    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);
    bool fertig = false;
    while (ergebnis == 0 && !fertig) {
        if (parser->hasNewElement()) {
            schliesseLauf();
            // A copy, because the name behind the reference can change while the field's element
            // is read.
            const std::string name = getCurrentElementName();
            std::string* feld = adressFeld(adresse, name);
            if (feld != nullptr) {
                *feld = getrimmt(leseGefundenesElement(name));
            } else if (name != adressart) {
                // The block's own start tag comes by here without an error. An unknown element is
                // reported but not skipped: its text and children pass through this same loop.
                reportError("Unerwartes Element " + name + " beim Auslesen des Elements " + adressart + " !");
            }
        } else if (parser->hasNewText()) {
            if (lauf.empty()) {
                parser->takeLastTextData(lauf);
            } else {
                lauf += parser->getLastTextData();
            }
            pruefeTextGrenze(lauf, adressart);
        }
        // Asked apart from the branches above: after a field was read the walk stands on its end
        // tag, and an empty element opens and closes in one step.
        if (parser->elementWasClosed()) {
            schliesseLauf();
        }
        // The step is judged before the next one is made, so an empty block ends in the first pass
        // and nothing behind the block is used up.
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == adressart) {
            fertig = true;
        } else if (!parseNext()) {
            reportError("Unerwartetes Fileende beim Auslesen des Elements " + adressart + " !");
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
        }
    }
    // Takes in a run the end of the file cut off; after a regular end tag there is nothing left to
    // close.
    schliesseLauf();
    adresse.datenlieferant = std::move(freitext);
    vuko::vukoxml::traceLeave(logger, "VukoXMLReader::readAddress");
    return ergebnis;
}

void VukoXMLReader::readDatenlieferant(vuko::xml::Adresse& adresse) {
    // A file end inside the block still reaches the caller through the error count, which
    // readAddress raises before it returns its code.
    readAddress(DATENLIEFERANT, adresse);
    vuko::logger::Logger* log = vuko::logger::Logger::getInstance(LOGGER_KATEGORIE);
    vuko::xml::debugText(log, [&] { return "readDatenlieferant: Datenlieferanttext: " + adresse.datenlieferant; });
}
