// Client, adviser and company of an advance return: read, checked and stored into the case.

#include <string>

#include "readers/anmst/AnmstReaderKonstanten.h"
#include "readers/anmst/VukoAnmstXmlReaderImpl.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukoxml/FormaleChecksAnmst.h"

using namespace vuko::xml::anmstkonstanten;

namespace vuko {
namespace xml {
namespace reader {

// Moves the parser forward until the element named by Adressart closes, copying the four known
// children into mandant and reporting other names. On entry the parser still stands on the opening
// Adressart element, so that name is passed over without a report. If the input ends first, the
// result is VUKO_XML_FEHLERHAFTER_INHALT, moreToRead is false and mandant keeps what was read so
// far.
vuko_fehlercode VukoAnmstXmlReaderImpl::readMandant(const std::string& Adressart, vuko::xml::Mandant& mandant) {
    vuko::logger::Logger* log = anmstLogger();
    const bool mitTrace = log != nullptr && log->isDebugEnabled();
    const std::string trace =
        mitTrace ? "VukoAnmstXmlReaderImpl::readMandant(const std::string & Adressart: " + Adressart + ")" : "";
    if (mitTrace) log->traceEnter(trace);
    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);
    for (;;) {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            if (name == NAME) {
                mandant.setName(getElementString(name, name));
            } else if (name == VORNAME) {
                mandant.setVorname(getElementString(name, name));
            } else if (name == BEARBEITERKENNZEICHEN) {
                mandant.setBearbeiterkennzeichen(getElementString(name, name));
            } else if (name == MANDANTENNR) {
                mandant.setMandantenNr(getElementString(name, name));
            } else if (name != Adressart) {
                reportError("Unerwartetes Element: " + name);
            }
        }
        // Tested before reading on and outside the branch for new elements, so a party element
        // that opens and closes in one step ends here instead of swallowing its siblings.
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == Adressart) {
            break;
        }
        moreToRead = parseNext();
        if (!moreToRead) {
            reportError("Unerwartes Fileende!");
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
            break;
        }
    }
    if (mitTrace) log->traceLeave(trace);
    return ergebnis;
}

// Writes the non-empty values into the case. A refused value does not stop the others; it is only
// counted, and one refusal is enough for VUKO_XML_FEHLER.
vuko_fehlercode VukoAnmstXmlReaderImpl::storeMandant(const vuko::xml::Mandant& mandant) {
    anmstTraceEnter("VukoAnmstXmlReaderImpl::storeMandant(const Mandant & paramMandant");
    // The table holds pointers into mandant, not copies, so it must not outlive the parameter.
    const std::pair<const char*, const std::string*> felder[] = {
        {"MANDANT_NAME", &mandant.getName()},
        {"MANDANT_VORNAME", &mandant.getVorname()},
        {"MANDANT_BEARBEITER_KENNZEICHEN", &mandant.getBearbeiterkennzeichen()},
        {"MANDANT_NUMMER", &mandant.getMandantenNr()},
    };
    int verweigert = 0;
    for (const auto& feld : felder) {
        if (!feld.second->empty() && !steuerfall->setFeldWert(FeldSchluessel(0, feld.first, 1, 1), *feld.second, 0)) {
            ++verweigert;
        }
    }
    return verweigert > 0 ? VUKO_XML_FEHLER : static_cast<vuko_fehlercode>(0);
}

// Checks the numeric parts first and stores the address only if none has a finding. The two
// failure codes must stay distinct: readSteuerfallAbschnitt tolerates
// VUKO_IO_READER_FORMALE_FEHLER but fails the section on VUKO_XML_FEHLER.
vuko_fehlercode VukoAnmstXmlReaderImpl::checkAdresseAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse,
                                                                         const std::string& praefix) {
    // The error counter belongs to the whole reader, so only a rise during this call counts. With
    // 3 errors on entry, a result of 3 still means a good address.
    const int vorher = getFormaleFehler();
    vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();
    // The field name is put together only for a value that is checked.
    const std::pair<const std::string*, const char*> felder[] = {
        {&adresse.plz, "_PLZ"},
        {&adresse.postfachPlz, "_POSTFACH_PLZ"},
        {&adresse.grosskundenPlz, "_GROSSKUNDEN_PLZ"},
        {&adresse.hausnummer, "_HAUSNUMMER"},
    };
    for (const auto& feld : felder) {
        if (!feld.first->empty()) {
            // The loop goes on after a finding, so each bad number is checked under its own name,
            // such as BERATER_PLZ from BERATER and _PLZ.
            addFormalenFehler(!checks.numerischeAdressdaten(*feld.first, praefix + feld.second));
        }
    }
    if (getFormaleFehler() > vorher) {
        return VUKO_IO_READER_FORMALE_FEHLER;
    }
    return adresse.storeAdresse(steuerfall) ? static_cast<vuko_fehlercode>(0) : VUKO_XML_FEHLER;
}

vuko_fehlercode VukoAnmstXmlReaderImpl::checkBeraterAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse) {
    return checkAdresseAndStoreToSteuerfall(adresse, "BERATER");
}

vuko_fehlercode VukoAnmstXmlReaderImpl::checkUnternehmerAndStoreToSteuerfall(const vuko::xml::AnmstAdresse& adresse) {
    return checkAdresseAndStoreToSteuerfall(adresse, "UNTERNEHMER");
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
