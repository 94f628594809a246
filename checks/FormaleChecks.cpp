#include "vukoxml/FormaleChecks.h"

#include <limits>

#include "checks/ZeichenKlassen.h"
#include "vukobasis/PruefErgebnisId.h"
#include "vukobasis/RegelId.h"
#include "vukobasis/Steuernummernpruefung.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/ErrorMessages.h"
#include "vukoxml/VukoException.h"

namespace vuko {
namespace io {
namespace checks {

namespace {
// The one result of Pruefe_Steuernummer that makes checkSteuernummer fail.
const int STEUERNUMMER_UNGUELTIG = VUKO_STEUERNUMMER_UNGUELTIG;
}  // namespace

FormaleChecks::FormaleChecks() : logger(vuko::logger::Logger::getInstance("vuko.io.checks")) {}

FormaleChecks::~FormaleChecks() = default;

bool FormaleChecks::istNumerisch(const std::string& value) const { return vuko::vukoutil::isNumeric(value); }

namespace {

// The finding at offset i.
bool meldeSteuerzeichen(const std::string& text, unsigned long i, unsigned long& position, std::string& found) {
    position = i;
    found = steuerzeichenFund(text, i);
    return true;
}

}  // namespace

bool FormaleChecks::containsSteuerzeichen(const std::string& text, std::string& found) {
    // This overload drops the position; the length 0 stands for the whole text.
    unsigned long position = 0;
    return containsSteuerzeichen(text, position, 0, getSteuerzeichenListe(), found);
}

bool FormaleChecks::containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                          std::string& found) {
    return containsSteuerzeichen(text, position, length, getSteuerzeichenListe(), found);
}

namespace {

// A length past the end of the text: logged and thrown.
[[noreturn]] void ueberDasEnde(vuko::logger::Logger* logger, unsigned long length, std::size_t size) {
    const std::string meldung =
        "FormaleChecks::containsSteuerzeichen : Es soll \374ber das Ende der \374bergebenen Daten gesucht werden! "  // über, übergebenen
        "Die angegebene L\344nge ist " +  // Länge
        vuko::vukoutil::long2String(static_cast<long>(length)) +
        " die L\344nge des zu durchsuchenden Strings ist jedoch nur " +  // Länge
        vuko::vukoutil::long2String(static_cast<long>(size)) + "!";
    if (logger != nullptr && logger->isErrorEnabled()) logger->error(meldung);
    throw ::VukoException(meldung, VUKO_XML_FEHLER);
}

}  // namespace

bool FormaleChecks::containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                          const std::vector<bool>& table, std::string& found) {
    position = std::numeric_limits<unsigned long>::max();
    if (length != 0 && text.size() < length) ueberDasEnde(logger, length, text.size());
    const unsigned long ende = length == 0 ? text.size() : length;
    const unsigned long stelle = static_cast<unsigned long>(ersteStelle(table, text.data(), ende));
    return stelle < ende && meldeSteuerzeichen(text, stelle, position, found);
}

bool FormaleChecks::isAbstract() { return false; }

const std::vector<bool>& FormaleChecks::getSteuerzeichenListe() const {
    static const std::vector<bool> tabelle = alsFlags(STEUERZEICHEN_KLASSEN, STEUERZEICHEN);
    return tabelle;
}

const std::vector<bool>& FormaleChecks::getSteuerzeichenListeMitNewline() const {
    static const std::vector<bool> tabelle = alsFlags(STEUERZEICHEN_KLASSEN, STEUERZEICHEN | ZEILENZEICHEN);
    return tabelle;
}

void FormaleChecks::addError(int code, const std::string& text, PruefErgebnis* collector) const {
    // The empty name makes the other overload use its placeholder field name.
    static const std::string leererName;
    addError(leererName, code, text, collector);
}

// A text given by the caller wins; only an empty one is replaced by the message for the code.
// Which lookup is used depends on the name first and on code 110 second.
void FormaleChecks::addError(const std::string& name, int code, const std::string& text,
                             PruefErgebnis* collector) const {
    std::string meldung = text;
    std::string feldname = name;
    vuko::io::checks::errors::ErrorMessages texte;
    if (name.empty()) {
        if (meldung.empty()) meldung = texte.getErrorMessage(code);
        feldname = "???????";
    } else if (code == 110) {
        // Code 110 has a message with gaps, filled here with the field name and the expected kind.
        if (meldung.empty()) meldung = texte.getFormattedErrorMessage(110, name, "NUMERISCH");
    } else {
        if (meldung.empty()) meldung = texte.getKennzahlMessage(code);
    }
    // Without a collector the message is simply dropped, so callers need no null test.
    if (collector != nullptr) {
        // The fixed 0, 1 and 1 stand where FormaleChecksEst passes the index, vordruckIndex and
        // mzi of its key.
        collector->addFehler(RegelId(1), PruefErgebnisId(static_cast<long>(code)), 0, feldname, 1, 1, meldung);
    }
}

bool FormaleChecks::checkSteuernummer(std::string number) const {
    // Zero filling keeps both buffers valid, empty strings for the log line even if nothing is
    // written to them.
    char text1[105] = {};
    char text2[105] = {};
    const int ergebnis = Pruefe_Steuernummer(number.c_str(), text1, text2);
    // Adds no finding itself; FormaleChecksAnmst::istGueltigeSteuernummer does that with code 18.
    if (ergebnis != STEUERNUMMER_UNGUELTIG) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("pz1: " + vuko::vukoutil::trim(text1, " \t\r\n") +
                     " pz2: " + vuko::vukoutil::trim(text2, " \t\r\n"));
    }
    return false;
}

bool FormaleChecks::checkStringLimits(unsigned int min, unsigned int max, std::string value, int code,
                                      PruefErgebnis* collector, const std::string& text) const {
    const std::size_t laenge = value.size();
    // Both limits are inclusive and count bytes, so an umlaut in UTF-8 counts as two. With 2 and
    // 5, a value of 5 bytes passes and one of 6 adds the code.
    if (min <= laenge && laenge <= max) return true;
    addError(code, text, collector);
    return false;
}

}  // namespace checks
}  // namespace io
}  // namespace vuko
