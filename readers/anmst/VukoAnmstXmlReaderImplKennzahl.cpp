// Kennzahl elements of an advance return: one field per element, and field 09 checked and
// spread into adviser and client fields.

#include <algorithm>
#include <string>

#include "readers/anmst/AnmstReaderKonstanten.h"
#include "readers/anmst/VukoAnmstXmlReaderImpl.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukoxml/FormaleChecksAnmst.h"
#include "vukoxml/IoUtils.h"

using namespace vuko::xml::anmstkonstanten;

namespace vuko {
namespace xml {
namespace reader {

namespace {
const std::string KEIN_TEXT;
}  // namespace

void VukoAnmstXmlReaderImpl::verarbeiteKennzahl() {
    const std::string name = getCurrentElementName();
    if (name.size() >= 3 && beginntMitKz(name)) {
        vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();
        // Written for every value: the text is put together in a kept buffer, in one piece.
        static const char VORNE[] = "Kennzahl '";
        static const char HINTEN[] = "' gefunden.";
        char stueck[64];
        if (name.size() <= sizeof stueck - sizeof VORNE - sizeof HINTEN) {
            char* ende = std::copy(VORNE, VORNE + sizeof VORNE - 1, stueck);
            ende = std::copy(name.begin(), name.end(), ende);
            ende = std::copy(HINTEN, HINTEN + sizeof HINTEN - 1, ende);
            protokollText.assign(stueck, static_cast<std::size_t>(ende - stueck));
        } else {
            protokollText.assign(VORNE).append(name).append(HINTEN);
        }
        anmstProtokoll(protokollText, KEIN_TEXT, 99);
        bool hatteElemente = false;
        std::string wert;
        if (logger != nullptr && logger->isDebugEnabled()) {
            // With its trace lines.
            wert = getCurrentElementString(name, hatteElemente);
        } else if (!parser->elementWasClosed()) {
            // The element is the current one: its text is read without asking its name again.
            int kinder = 0;
            wert = leseElementText(true, name, kinder);
            hatteElemente = kinder > 0;
        }
        if (hatteElemente) {
            // The text around a child element is not the value the document meant.
            reportError("Kennzahl '" + name + "' enthaelt Elemente und wird nicht uebernommen.");
            return;
        }
        if (wert.empty()) {
            anmstProtokoll("Kennzahl '" + name + "' wurde leer angegeben.", "", 99);
        }
        if (name.size() > 7) {
            // A field number of more than five characters is no field of the form: never cut it.
            checks.addError(name, 100, "", pruefErgebnis);
            addFormalenFehler(true);
            return;
        }
        const std::string nummer = name.substr(2, 5);
        addFormalenFehler(!checks.kennzahlIstNumerisch(nummer));
        const FeldSchluessel schluessel(0, nummer, 1, 1);
        if (!steuerfall->setFeldWert(schluessel, wert, 0)) {
            checks.reportDoppelteKennzahl(name);
            addFormalenFehler(true);
        }
        anmstDebug([&] { return "Feldschluessel: " + schluessel.toString() + " Wert: " + wert; });
    } else if (beginntMitKz(name)) {
        reportError("Kennzahlname zu kurz (" + name + ")");
    } else {
        reportError("Unerwartete Elemente: '" + name + "'");
    }
}

void VukoAnmstXmlReaderImpl::verarbeiteKennzahl_09() {
    if (steuerfall == nullptr) return;
    bool vorhanden = false;
    const std::string wert = steuerfall->getFeldWert(vorhanden, "09", 1, 1);
    if (!vorhanden) return;
    vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();
    const std::string herstellerId = transferheader ? transferheader->getHerstellerId() : std::string();
    const bool idGleich = checks.herstellerId_89(herstellerId, wert);
    addFormalenFehler(!idGleich);
    const bool idGueltig = checks.kennzahl09_HerstellerIdUngueltig(wert);
    addFormalenFehler(!idGueltig);
    const bool formatGut = checks.kennzahl09_Format(wert);
    addFormalenFehler(!formatGut);
    if (idGleich && idGueltig && formatGut && wert.size() >= 10) {
        vuko::xml::storeKennzahl09AsBerater(wert, *steuerfall);
    }
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
