#include "vukoxml/FormaleChecksAnmst.h"

#include "vukobasis/Steuernummernpruefung.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace io {
namespace checks {
namespace anmst {

using vuko::vukoutil::long2String;

// Without a collector the checks still log and return their results, but no finding is kept.
FormaleChecksAnmst::FormaleChecksAnmst() : collector(nullptr) {}

// Only the pointer is stored and the destructor does not delete it, so the collector must outlive
// every check made with this object.
FormaleChecksAnmst::FormaleChecksAnmst(PruefErgebnis* ergebnis) : collector(ergebnis) {}

FormaleChecksAnmst::~FormaleChecksAnmst() = default;

bool FormaleChecksAnmst::isAbstract() { return false; }

void FormaleChecksAnmst::debug(const std::string& text) const {
    if (logger != nullptr && logger->isDebugEnabled()) logger->debug(text);
}

// Unlike the one-argument check of the base class, this one records the failure, under the
// caller's code and text.
bool FormaleChecksAnmst::istNumerisch(const std::string& value, int code, const std::string& text) const {
    if (vuko::vukoutil::isNumeric(value)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(value + " ist nicht Numerisch. EC: " + long2String(code));
    }
    addError(code, text, collector);
    return false;
}

bool FormaleChecksAnmst::kennzahlIstNumerisch(const std::string& kennzahl) const {
    if (vuko::vukoutil::isNumeric(kennzahl)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(" Kennzahl ist nicht numerisch. " + kennzahl + " EC: " + long2String(35));
    }
    // Without a name the finding appears under the placeholder field name; the faulty kennzahl
    // itself is only in the log line.
    addError(35, "", collector);
    return false;
}

bool FormaleChecksAnmst::eingabeIstNichtLeer(const std::string& value, int code, const std::string& text) const {
    // A value of blanks counts as filled here, whereas FormaleChecksEst::checkNichtAngegeben trims
    // first.
    if (!value.empty()) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("Eingabe ist leer. " + value + " EC: " + long2String(code));
    }
    addError(code, text, collector);
    return false;
}

bool FormaleChecksAnmst::falscheDatenart(const std::string& datenart, const std::string& art) const {
    if (datenart == art) return true;
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(datenart + " entspricht nicht " + art + " EC: " + long2String(150));
    }
    // Only these two kinds get a finding. For another datenart that differs from art, the false
    // result and the log line are the only signs.
    if (datenart == "UStVA" || datenart == "LStA") addError(150, "", collector);
    return false;
}

bool FormaleChecksAnmst::finanzamtsNummerEntsprichtSteuernummer(const std::string& steuernummer, int bufaNummer) const {
    if (steuernummer.size() >= 4 && vuko::vukoutil::string2Long(steuernummer.substr(0, 4)) == bufaNummer) {
        return true;
    }
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("Finanzamtsnummer entspricht nicht der Steuernummer. StNr:" + steuernummer +
                     " BuFaNr: " + long2String(bufaNummer) + " EC: " + long2String(80));
    }
    addError(80, "", collector);
    return false;
}

bool FormaleChecksAnmst::falscheUnterfallart(const std::string& datenart, int unterfallart) const {
    // Starts as true, so a datenart other than the two below passes with any unterfallart.
    bool passt = true;
    if (datenart == "UStVA") {
        passt = unterfallart == 58;
    } else if (datenart == "LStA") {
        // LStA with 58, for example, fails and gets code 140, though 58 is right for UStVA.
        passt = unterfallart == 64;
    }
    if (passt) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(long2String(unterfallart) + " entspricht nicht " + datenart + " EC: " + long2String(140) +
                     " RC: " + vuko::vukoutil::bool2String(false));
    }
    addError(140, "", collector);
    return false;
}

bool FormaleChecksAnmst::istGueltigeSteuernummer(const std::string& steuernummer) const {
    if (checkSteuernummer(steuernummer)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(steuernummer + " hat ein ung\374ltiges Format.  EC: " + long2String(18));  // ungültiges
    }
    addError(18, "", collector);
    return false;
}

// Judges only the number and records nothing. The two methods below share it and differ in their
// codes. For example, 12 and 41 pass, while 13, 40 and 45 fail.
bool FormaleChecksAnmst::istGueltigerZeitraum(const std::string& zeitraum) const {
    const int nummer = vuko::vukoutil::string2Int(zeitraum);
    return nummer == 0 || nummer == 19 || (nummer >= 1 && nummer <= 12) || (nummer >= 41 && nummer <= 44);
}

bool FormaleChecksAnmst::istGueltigerZeitraum_Steuerfall(const std::string& zeitraum) const {
    if (istGueltigerZeitraum(zeitraum)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(zeitraum + " ist kein g\374ltiger Zeitraum. EC: " + long2String(75));  // gültiger
    }
    addError(75, "", collector);
    return false;
}

bool FormaleChecksAnmst::istGueltigerZeitraum_AdressSatz(const std::string& zeitraum) const {
    if (istGueltigerZeitraum(zeitraum)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(zeitraum + " ist kein g\374ltiger Zeitraum. EC: " + long2String(101));  // gültiger
    }
    addError(101, "", collector);
    return false;
}

bool FormaleChecksAnmst::numerischeAdressdaten(const std::string& value, const std::string& name) const {
    if (vuko::vukoutil::isNumeric(value)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(name + "(" + value + ") ist nicht numerisch. EC: " + long2String(110));
    }
    // With a name and code 110, addError picks the message that names the field and the expected
    // kind.
    addError(name, 110, "", collector);
    return false;
}

// The result 0 means that the office fits. Only after a failure does a second query choose the
// code: 93 for an office that exists but does not fit this unterfallart, 94 for one that is not
// found at all.
bool FormaleChecksAnmst::pruefeBufaNummer(int bufaNummer, int unterfallart) const {
    const std::string text = long2String(bufaNummer);
    if (Pruefe_BUFA_Nr_V2(text.c_str(), static_cast<short>(unterfallart)) == 0) return true;
    // Kind 10 asks whether the office exists at all.
    if (Pruefe_BUFA_Nr_V2(text.c_str(), 10) == 0) {
        addError(93, "", collector);
    } else {
        addError(94, "", collector);
    }
    return false;
}

// Does no search for duplicates; it records one that the caller has found, and its constant false
// can be returned onwards.
bool FormaleChecksAnmst::reportDoppelteKennzahl(const std::string& kennzahl) const {
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("Kennzahl " + kennzahl + " Doppelt vorhanden. EC: " + long2String(10));
    }
    addError(kennzahl, 10, "", collector);
    return false;
}

// The second argument is ignored, so the offending value appears neither in the log line nor in
// the finding.
bool FormaleChecksAnmst::reportFalschenDezimaltrenner(const std::string& kennzahl, const std::string&) const {
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("Kennzahl " + kennzahl +
                     ": Als gueltiger Wert ist ein Eurobetrag mit Dezimalpunkt und 2 Nachkommastellen (als "
                     "Centbetrag) anzugeben. EC: " +
                     long2String(120));
    }
    addError(kennzahl, 120, "", collector);
    return false;
}

bool FormaleChecksAnmst::enthaeltSteuerzeichen(const std::string& value, const std::string& element,
                                               const std::string& name) {
    // The scan and the table are the checks' own (a subclass may change either).
    unsigned long position = 0;
    std::string fund;
    if (!containsSteuerzeichen(value, position, 0, getSteuerzeichenListeMitNewline(), fund)) return true;
    if (logger != nullptr) {
        logger->protocol(
            "Im Element " + element + " sind ung\374ltige Sonder- bzw. Steuerzeichen enthalten. " + fund,  // ungültige
            99, std::string(), 99);
    }
    addError(name, 130, "", collector);
    return false;
}

}  // namespace anmst
}  // namespace checks
}  // namespace io
}  // namespace vuko
