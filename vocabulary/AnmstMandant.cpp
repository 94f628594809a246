#include "vukoxml/AnmstMandant.h"

#include "vukobasis/FeldSchluessel.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {

namespace {

const char* const STORE_TRACE = "AnmstMandant::storeMandant(VukoAnmeldeSteuerFall_ptr p_steuerfall)";

// The object's logger is the data-object base's (category "vuko.xml.data.XmlVukoObject");
// the same category always gives the same logger.
vuko::logger::Logger* objektLogger() {
    // Static, so the text is built once; the logger itself is asked for on each call.
    static const std::string KATEGORIE("vuko.xml.data.XmlVukoObject");
    return vuko::logger::Logger::getInstance(KATEGORIE);
}

}  // namespace

AnmstMandant::AnmstMandant() : XmlVukoObject(true) {}

AnmstMandant::AnmstMandant(const std::string& nameText, const std::string& vornameText, const std::string& nummerText,
                           const std::string& bearbeiterKennzeichenText)
    : XmlVukoObject(false),
      name(nameText),
      vorname(vornameText),
      nummer(nummerText),
      bearbeiterKennzeichen(bearbeiterKennzeichenText) {}

// The found flag is shared by the four reads and never examined.
AnmstMandant::AnmstMandant(vuko::data::anmst::VukoAnmeldeSteuerFall_ptr steuerfall) : XmlVukoObject() {
    // The prefix is already in capitals, so the keys come out exactly as storeMandant spells them,
    // for example MANDANT_NAME.
    const std::string prefix = vuko::vukoutil::toupper("MANDANT");
    bool found = false;
    name = steuerfall->getFeldWert(found, prefix + "_NAME", 1, 1);
    vorname = steuerfall->getFeldWert(found, prefix + "_VORNAME", 1, 1);
    bearbeiterKennzeichen = steuerfall->getFeldWert(found, prefix + "_BEARBEITER_KENNZEICHEN", 1, 1);
    nummer = steuerfall->getFeldWert(found, prefix + "_NUMMER", 1, 1);
}

AnmstMandant::~AnmstMandant() {}

// Judged by the texts alone, whichever flag the constructor gave the base.
bool AnmstMandant::isEmpty() const {
    return name.empty() && vorname.empty() && nummer.empty() && bearbeiterKennzeichen.empty();
}

// The getters return references into the object, valid only as long as it lives.
const std::string& AnmstMandant::getName() const { return name; }
const std::string& AnmstMandant::getVorname() const { return vorname; }
const std::string& AnmstMandant::getNummer() const { return nummer; }
const std::string& AnmstMandant::getBearbeiterKennzeichen() const { return bearbeiterKennzeichen; }

int AnmstMandant::storeMandant(vuko::data::anmst::VukoAnmeldeSteuerFall_ptr p_steuerfall) {
    vuko::logger::Logger* traceLogger = objektLogger();
    if (traceLogger != nullptr && traceLogger->isDebugEnabled()) {
        traceLogger->traceEnter(STORE_TRACE);
    }
    p_steuerfall->setFeldWert(FeldSchluessel(1, "MANDANT_NAME", 1, 1), getName(), 0);
    p_steuerfall->setFeldWert(FeldSchluessel(1, "MANDANT_VORNAME", 1, 1), getVorname(), 0);
    p_steuerfall->setFeldWert(FeldSchluessel(1, "MANDANT_BEARBEITER_KENNZEICHEN", 1, 1), getBearbeiterKennzeichen(), 0);
    p_steuerfall->setFeldWert(FeldSchluessel(1, "MANDANT_NUMMER", 1, 1), getNummer(), 0);
    if (traceLogger != nullptr && traceLogger->isDebugEnabled()) {
        traceLogger->traceLeave(STORE_TRACE);
    }
    return 0;
}

}  // namespace xml
}  // namespace vuko
