// Kennzahl elements of an advance return: one field per element, and field 09 checked and
// spread into adviser and client fields.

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

void VukoAnmstXmlReaderImpl::verarbeiteKennzahl() {
    const std::string name = getCurrentElementName();
    if (name.size() >= 3 && beginntMitKz(name)) {
        vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();
        // Written for every value: the name and the end are put behind the kept beginning.
        protokollText.resize(KENNZAHL_VOR.size());
        protokollText.append(name).append("' gefunden.");
        anmstProtokoll(protokollText, KEIN_TEXT, 99);
        bool hatteElemente = false;
        // The element is the current one (its name is in hand): read without asking it again.
        const std::string wert =
            parser->elementWasClosed() ? std::string() : leseAktuellesElement(name, hatteElemente, false);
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
        // The field number is the key's name: made once, where the key keeps it.
        const FeldSchluessel schluessel(0, name.substr(2, 5), 1, 1);
        addFormalenFehler(!checks.kennzahlIstNumerisch(schluessel.name));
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
