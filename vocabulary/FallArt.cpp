#include "vukoxml/FallArt.h"

#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"

namespace vuko {
namespace xml {

namespace {

// Fetched at every use, never cached.
vuko::logger::Logger* fallArtLogger() {
    // The category made once: a lookup per case would build its text each time.
    static const std::string KATEGORIE("vuko.xml.data.FallArt");
    return vuko::logger::Logger::getInstance(KATEGORIE);
}

// The four trace helpers save only the writing when debug is off, because the caller has already
// built the text. createFallArt therefore makes the same check itself before it builds its text.
void traceEnter(const std::string& text) {
    vuko::logger::Logger* logger = fallArtLogger();
    if (logger != nullptr && logger->isDebugEnabled()) logger->traceEnter(text);
}

void traceLeave(const std::string& text) {
    vuko::logger::Logger* logger = fallArtLogger();
    if (logger != nullptr && logger->isDebugEnabled()) logger->traceLeave(text);
}

void traceConstruct(const std::string& text) {
    vuko::logger::Logger* logger = fallArtLogger();
    if (logger != nullptr && logger->isDebugEnabled()) logger->traceConstruct(text);
}

void traceConstructed(const std::string& text) {
    vuko::logger::Logger* logger = fallArtLogger();
    if (logger != nullptr && logger->isDebugEnabled()) logger->traceConstructed(text);
}

// Shared by both lookups: error line, exit trace, exception.
[[noreturn]] void nichtGefunden(const std::string& text, const std::string& trace) {
    const std::string meldung = "Unterfallart '" + text + "' wurde nicht gefunden. M\366gliche: " +
                                FallArt::validUnterfallartenAsString();  // Mögliche
    vuko::logger::Logger* logger = fallArtLogger();
    if (logger != nullptr && logger->isErrorEnabled()) logger->error(meldung);
    traceLeave(trace);
    // The throw is the only way out. The two lookups depend on that, since they end with this call
    // and have no return value of their own.
    throw ::VukoException(meldung, VUKO_XML_FEHLER);
}

// True while the registry is being filled: the rows' own constructors ask for the registry.
bool fuellungLaeuft = false;

// Once-only fill behind the plain flag, which is set only after a whole fill; while a fill runs,
// the registry constructors it calls do not start another one.
void einmalFuellen(const char* trace) {
    if (FallArt::initialized() || fuellungLaeuft) {
        // The common case: one logger lookup for both trace lines.
        vuko::logger::Logger* logger = fallArtLogger();
        if (logger != nullptr && logger->isDebugEnabled()) {
            logger->traceEnter(trace);
            logger->traceLeave(trace);
        }
        return;
    }
    traceEnter(trace);
    std::vector<FallArt>& registry = FallArt::unterfallarten();
    if (registry.empty()) {
        struct Laeuft {
            Laeuft() { fuellungLaeuft = true; }
            ~Laeuft() { fuellungLaeuft = false; }
        } laeuft;
        FallArt::fillUnterfallArten();
    }
    // Marked only once the registry is whole: a failed fill leaves it empty for the next call.
    FallArt::initialized() = true;
    traceLeave(trace);
}

}  // namespace

FallArt::FallArt()
    : XmlVukoObject(true),
      fallart(-1),
      unterfallart(),
      datenart("invalid"),
      verfahren("invalid"),
      xmlDatenart("invalid"),
      kuerzel("invalid"),
      flag(false) {
    traceConstruct("FallArt()");
    if (!initialized()) init();
    traceConstructed("FallArt()");
}

FallArt::FallArt(const std::string& unterfallartText, const std::string& datenartText,
                 const std::string& xmlDatenartText, const std::string& verfahrenText, const std::string& kuerzelText,
                 bool flagArgument)
    : XmlVukoObject(true),
      fallart(-1),
      unterfallart(unterfallartText),
      datenart(datenartText),
      verfahren(verfahrenText),
      xmlDatenart(xmlDatenartText),
      kuerzel(kuerzelText),
      flag(false) {
    const std::string trace = "FallArt(" + unterfallartText + "," + datenartText + "," + xmlDatenartText + "," +
                              verfahrenText + "," + kuerzelText + "," + vuko::vukoutil::bool2String(flagArgument) + ")";
    traceConstruct(trace);
    if (!initialized()) init();
    if (bescheidarten().count(unterfallart) == 0) fallart = 11;
    traceConstructed(trace);
}

FallArt::FallArt(const FallArt& source)
    : XmlVukoObject(source.isEmpty()),
      fallart(source.fallart),
      unterfallart(source.unterfallart),
      datenart(source.datenart),
      verfahren(source.verfahren),
      xmlDatenart(source.xmlDatenart),
      kuerzel(source.kuerzel),
      flag(source.flag) {}

FallArt::FallArt(const FallArt& source, bool flagArgument)
    : XmlVukoObject(source.isEmpty()),
      fallart(-1),
      unterfallart(source.unterfallart),
      datenart(source.datenart),
      verfahren(source.verfahren),
      xmlDatenart(source.xmlDatenart),
      kuerzel(source.kuerzel),
      flag(flagArgument) {}

FallArt::~FallArt() {}

// The three accessors below build their object on the first call, so it exists whenever it is
// asked for, whatever the order in which source files are initialised.
bool& FallArt::initialized() {
    static bool flagGesetzt = false;
    return flagGesetzt;
}

std::vector<FallArt>& FallArt::unterfallarten() {
    static std::vector<FallArt> registry;
    return registry;
}

std::set<std::string>& FallArt::bescheidarten() {
    static std::set<std::string> arten;
    return arten;
}

// init() serves the constructors and staticInit() the static functions; both run the same fill and
// differ only in the trace text.
void FallArt::init() { einmalFuellen("FallArt::init()"); }

void FallArt::staticInit() { einmalFuellen("FallArt::staticInit"); }

void FallArt::fillUnterfallArten() {
    traceEnter("FallArt::fillUnterfallArten()");
    // Inserted in place: the rows below read them, and a repeated fill inserts them again.
    std::set<std::string>& arten = bescheidarten();
    for (long nummer : {10L, 20L, 21L, 50L, 77L, 90L}) {
        arten.insert(vuko::vukoutil::long2String(nummer));
    }
    // A first fill is built aside and swapped in whole, so that a failure midway leaves the
    // registry empty. A later fill appends only the rows the registry lacks: the vector never
    // grows beyond the room reserved by the first fill, so references handed out stay valid.
    std::vector<FallArt>& bestand = unterfallarten();
    std::vector<FallArt> neu;
    const bool ersteFuellung = bestand.empty();
    if (ersteFuellung) {
        neu.reserve(30);
    }
    std::vector<FallArt>& registry = ersteFuellung ? neu : bestand;
    const auto zeile = [&registry](const std::string& ufa, const std::string& da, const std::string& xmlDa,
                                   const std::string& verf, const std::string& kz, bool fl) {
        for (const FallArt& vorhanden : registry) {
            if (vorhanden.unterfallart == ufa) {
                return;
            }
        }
        const FallArt eintrag(ufa, da, xmlDa, verf, kz, fl);
        registry.push_back(eintrag);
    };
    const std::string leer;
    zeile(vuko::vukoutil::long2String(10), "ESt", "ESt", "MorvexErklaerung", "SE", true);
    zeile(UNTERFALLART_12.text, DATENART_EST_BESCHRAENKT, DATENART_EST_BESCHRAENKT, VERFAHREN_MORVEX_ERKLAERUNG, "SE",
          true);
    zeile("13", "34a", "34a", "MorvexErklaerung", "SE", true);
    zeile("20", "GewSt", "GewSt", "MorvexErklaerung", "SG", true);
    zeile("21", "GewStZ", "GewStZ", "MorvexErklaerung", "SE", true);
    zeile("30", "KSt", "KSt", "MorvexErklaerung", "SK", false);
    zeile("31", "KSt", "KSt", "MorvexErklaerung", "SK", false);
    zeile("32", "KSt", "KSt", "MorvexErklaerung", "SK", false);
    zeile("33", "KSt", "KSt", "MorvexErklaerung", "SK", false);
    zeile("39", "KSt", "KSt", "MorvexErklaerung", "SK", false);
    zeile("50", "USt", "USt", "MorvexErklaerung", "SU", true);
    zeile("77", "EUER", "EUER", "MorvexErklaerung", "SE", true);
    zeile("90", "FEIN", "FEIN", "MorvexErklaerung", "SE", true);
    zeile("95", "FEIN", "FEIN", "MorvexErklaerung", "SE", true);
    zeile("64", "LStA", "LStA", "MorvexAnmeldung", "LA", false);
    zeile("58", "UStVA", "UStVA", "MorvexAnmeldung", "UV", false);
    zeile("57", "UStDV", "UStVA", "MorvexAnmeldung", "UV", false);
    zeile("56", "UStSVZ", "UStVA", "MorvexAnmeldung", "UV", false);
    zeile("KapEStA", "KapEStA", "KapEStA", "MorvexKapESt", "SE", false);
    zeile("KapEStInvStG", "KapEStInvStG", "KapEStInvStG", "MorvexKapESt", "SE", false);
    zeile("ZMDO", "ZMDO", "ZMDO", "MorvexExtern", "SE", false);
    zeile(UNTERFALLART_MORVEX_FT_DATEN.text, DATENART_MORVEX_FT_DATEN, DATENART_MORVEX_FT_DATEN,
          VERFAHREN_MORVEX_DATENABHOLUNG, leer, false);
    zeile(UNTERFALLART_MORVEX_ERKLAERUNG_DATEN.text, DATENART_MORVEX_ERKLAERUNG_DATEN, DATENART_MORVEX_ERKLAERUNG_DATEN,
          VERFAHREN_MORVEX_DATENABHOLUNG, leer, false);
    zeile(UNTERFALLART_MORVEX_LOHN2_DATEN.text, DATENART_MORVEX_LOHN2_DATEN, DATENART_MORVEX_LOHN2_DATEN,
          VERFAHREN_MORVEX_DATENABHOLUNG, leer, false);
    zeile(UNTERFALLART_DUE_ANMELDEN.text, DATENART_DUE_ANMELDEN, DATENART_DUE_ANMELDEN, VERFAHREN_MORVEX_LOHN2, leer,
          false);
    zeile(UNTERFALLART_DUE_ABMELDEN.text, DATENART_DUE_ABMELDEN, DATENART_DUE_ABMELDEN, VERFAHREN_MORVEX_LOHN2, leer,
          false);
    zeile(UNTERFALLART_DUE_UMMELDEN.text, DATENART_DUE_UMMELDEN, DATENART_DUE_UMMELDEN, VERFAHREN_MORVEX_LOHN2, leer,
          false);
    zeile(DATENART_VVAM, DATENART_VVAM, DATENART_VVAM, VERFAHREN_MORVEX_FTINTERN, DATENART_VVAM, false);
    zeile(DATENART_KFZD, DATENART_KFZD, DATENART_KFZD, VERFAHREN_MORVEX_FTINTERN, DATENART_KFZD, false);
    zeile(UNTERFALLART_MORVEX_KMV_DATEN.text, DATENART_MORVEX_KMV_DATEN, DATENART_MORVEX_KMV_DATEN,
          VERFAHREN_MORVEX_DATENABHOLUNG, leer, false);
    if (ersteFuellung) {
        bestand.swap(neu);
    }
    traceLeave("FallArt::fillUnterfallArten()");
}

// Matches the Unterfallart only, ignoring case, so "kapesta" finds "KapEStA". The reference points
// into the registry and must not be used to keep a changed copy; an unknown text ends in a
// VukoException.
const FallArt& FallArt::createFallArt(const std::string& unterfallartText) {
    staticInit();
    // One logger lookup; the trace text is built only when the trace is written.
    vuko::logger::Logger* logger = fallArtLogger();
    const bool spur = logger != nullptr && logger->isDebugEnabled();
    const std::string trace = spur ? "FallArt::createFallArt(" + unterfallartText + ")" : std::string();
    if (spur) logger->traceEnter(trace);
    for (const FallArt& eintrag : unterfallarten()) {
        if (vuko::vukoutil::compareIgnoreCase(eintrag.unterfallart, unterfallartText) == 0) {
            if (spur) logger->traceLeave(trace);
            return eintrag;
        }
    }
    nichtGefunden(unterfallartText, trace);
}

// Several rows can share an XML Datenart, and the first one wins, so the order of the rows decides
// the result: "KSt" gives row "30" out of five, "FEIN" gives "90" and not "95", "UStVA" gives
// "58".
const FallArt& FallArt::createFallArtFromXmlart(const std::string& xmlDatenartText) {
    staticInit();
    const std::string trace = "FallArt::createFallArt(" + xmlDatenartText + ")";
    traceEnter(trace);
    for (const FallArt& eintrag : unterfallarten()) {
        if (vuko::vukoutil::compareIgnoreCase(eintrag.xmlDatenart, xmlDatenartText) == 0) {
            traceLeave(trace);
            return eintrag;
        }
    }
    nichtGefunden(xmlDatenartText, trace);
}

// Accepts more than createFallArt finds: "ESt" is valid here as a Datenart, yet no row has it as
// its Unterfallart, so createFallArt throws for it. The Datenart must match in case, so "est" is
// not valid.
bool FallArt::isValidUnterfallArt(const std::string& text) {
    staticInit();
    for (const FallArt& eintrag : unterfallarten()) {
        // The Unterfallart ignoring case, or the entry's own Datenart exactly.
        if (eintrag.datenart == text || vuko::vukoutil::compareIgnoreCase(eintrag.unterfallart, text) == 0) {
            return true;
        }
    }
    return false;
}

bool FallArt::isValidXmldatenart(const std::string& text) {
    staticInit();
    for (const FallArt& eintrag : unterfallarten()) {
        if (vuko::vukoutil::compareIgnoreCase(eintrag.xmlDatenart, text) == 0) return true;
    }
    return false;
}

// Does not start the fill itself; called before any other use it returns "[]". nichtGefunden
// reaches it only after a lookup has run staticInit().
std::string FallArt::validUnterfallartenAsString() {
    std::string text = "[";
    for (const FallArt& eintrag : unterfallarten()) {
        text += "(" + eintrag.unterfallart + " , " + eintrag.datenart + ")";
    }
    text += "]";
    return text;
}

// Returns the same object on each call. It is not part of the registry, so no lookup or validity
// check meets it.
const FallArt& FallArt::getNull() {
    staticInit();
    static const FallArt nullEintrag;
    return nullEintrag;
}

// Turns the number into text, because the set holds texts: 50 becomes "50" and is found, 30 is not
// in the set and gives false.
bool FallArt::getCanBeBescheid(FallArt::Unterfallart kind) {
    traceEnter("getCanBeBescheid");
    staticInit();
    const bool gefunden = bescheidarten().count(vuko::vukoutil::long2String(static_cast<long>(kind))) != 0;
    traceLeave("getCanBeBescheid");
    return gefunden;
}

// Meaningful for numeric kinds only; for a row such as "KapEStA" the result is whatever
// string2Long makes of a text without digits.
long FallArt::getUnterfallartAsInt() const { return vuko::vukoutil::string2Long(unterfallart); }

std::string FallArt::getFallartAsString() const { return vuko::vukoutil::int2String(fallart); }

// Row "30" reads "(Fallart: 11,30)".
std::string FallArt::toString() const {
    return "(Fallart: " + vuko::vukoutil::int2String(fallart) + "," + unterfallart + ")";
}

}  // namespace xml
}  // namespace vuko
