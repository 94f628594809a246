#include "vukoxml/VukoXMLEst.h"

#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"

// The case as one flat text for callers outside the library: creation time, the two
// identification numbers and the tax number, then one "(key,value,lfdNr,mzi)" group per
// field value. Nothing is escaped.
void VukoXMLEst::steuerfall2String(std::string& text) const {
    text.clear();
    checkState();
    text += getErstellungsDatum(steuerfall).getFormatted();
    const SteuerId& steuerId = steuerfall->steuerFallId.steuerId;
    text += steuerId.id1;
    text += steuerId.id2;
    text += steuerId.steuernummer;

    vuko::data::SteuerFallFeldWerteIterator* it = steuerfall->getFeldWerteIterator();
    vuko::logger::Logger* log = getLogger();
    if (it == nullptr) {
        // The same failure as the form assembly's for a case without iterator.
        const std::string meldung = "Fehler beim Anlegen des Steuerfallfeldwerteiterators ( ufa " +
                                    steuerfall->getUnterfallart().getText() + " und vz " +
                                    steuerfall->steuerFallId.veranlagungszeitraum.getText() + ")";
        if (log != nullptr && log->isErrorEnabled()) {
            log->error(meldung);
        }
        throw VukoXMLException(meldung);
    }
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("Steuerfall2String");
    }
    while (it->isValid()) {
        const std::string kennung = it->getFeldkennung();
        const std::string wert = it->getWert();
        const long lfdNr = it->getLfdNr();
        std::string mzi = vuko::vukoutil::long2String(it->getMzi());
        if (mzi.size() == 1) {
            mzi.insert(0, "0");
        }
        text += "(" + kennung + "," + wert + "," + vuko::vukoutil::long2String(lfdNr) + "," + mzi + ")";
        it->next();
    }
}
