#ifndef VUKOXML_READERS_ANMST_ANMSTREADERKONSTANTEN_H
#define VUKOXML_READERS_ANMST_ANMSTREADERKONSTANTEN_H

// Names the advance-return reader reads. One copy per including source file, built from
// literals at load after that file's copy of the shared tax constants.

#include <string>

#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vukoutil/Logger.h"

namespace vuko {
namespace xml {
namespace anmstkonstanten {

const std::string LOGGER_KATEGORIE("vuko.xml.readers.anmst");

const std::string MORVEX("Morvex");
const std::string DATENTEIL("DatenTeil");
const std::string TRANSFERHEADER("TransferHeader");
const std::string NUTZDATENHEADER("NutzdatenHeader");
const std::string NUTZDATEN("Nutzdaten");
const std::string NUTZDATENBLOCK("Nutzdatenblock");
const std::string STEUERFALL("Steuerfall");
const std::string ANMELDUNGSSTEUERN("Anmeldungssteuern");

const std::string VERSION("version");
const std::string ART("art");

const std::string LOHNSTEUERANMELDUNG("Lohnsteueranmeldung");
const std::string UMSATZSTEUERVORANMELDUNG("Umsatzsteuervoranmeldung");
const std::string DAUERFRISTVERLAENGERUNG("Dauerfristverlaengerung");
const std::string UMSATZSTEUERSONDERVORAUSZAHLUNG("Umsatzsteuersondervorauszahlung");

const std::string NAME("Name");
const std::string VORNAME("Vorname");
const std::string MANDANTENNR("MandantenNr");
const std::string BEARBEITERKENNZEICHEN("Bearbeiterkennzeichen");

const std::string DATENLIEFERANT("DatenLieferant");
const std::string STRASSE("Strasse");
const std::string PLZ("PLZ");
const std::string ORT("Ort");
const std::string TELEFON("Telefon");
const std::string EMAIL("Email");

const std::string ERSTELLUNGSDATUM("Erstellungsdatum");
const std::string STEUERNUMMER("Steuernummer");

const std::string BERATER("Berater");
const std::string MANDANT("Mandant");
const std::string UNTERNEHMER("Unternehmer");

const std::string JAHR("Jahr");
const std::string ZEITRAUM("Zeitraum");

// The reader's logger, fetched at every call; may be null.
inline vuko::logger::Logger* anmstLogger() { return vuko::logger::Logger::getInstance(LOGGER_KATEGORIE); }

// Debug, info and error records behind their level tests; the text is built only then.
template <typename TextFn>
inline void anmstDebug(TextFn text) {
    vuko::logger::Logger* log = anmstLogger();
    if (log != nullptr && log->isDebugEnabled()) log->debug(text());
}
template <typename TextFn>
inline void anmstInfo(TextFn text) {
    vuko::logger::Logger* log = anmstLogger();
    if (log != nullptr && log->isInfoEnabled()) log->info(text());
}
template <typename TextFn>
inline void anmstError(TextFn text) {
    vuko::logger::Logger* log = anmstLogger();
    if (log != nullptr && log->isErrorEnabled()) log->error(text());
}
inline void anmstTraceEnter(const std::string& text) {
    vuko::logger::Logger* log = anmstLogger();
    if (log != nullptr && log->isDebugEnabled()) log->traceEnter(text);
}
inline void anmstTraceLeave(const std::string& text) {
    vuko::logger::Logger* log = anmstLogger();
    if (log != nullptr && log->isDebugEnabled()) log->traceLeave(text);
}
// A protocol record (number 99), written whenever the logger exists.
inline void anmstProtokoll(const std::string& kontext, const std::string& text, int code) {
    vuko::logger::Logger* log = anmstLogger();
    if (log != nullptr) log->protocol(kontext, 99, text, code);
}

}  // namespace anmstkonstanten
}  // namespace xml
}  // namespace vuko

#endif
