#include "vukoxml/checkEstUnterfallArten.h"

#include "checks/VukoXmlcheckException.h"
#include "checks/XmlTagScanner.h"
#include "vukoxml/FallArt.h"

namespace {
const std::string ERKLAERUNG = "MorvexErklaerung";

// The registry entry of the Vorsatz's case kind; a kind unknown to the registry raises
// VukoXmlcheckException, one that names only a data kind the registry's own exception.
vuko::xml::FallArt fallArtDesVorsatzes(const std::string& xml, std::string& unterfallart) {
    unterfallart = vuko::io::checks::xmltext::readVorsatzUnterfallart(xml);
    if (!vuko::xml::FallArt::isValidUnterfallArt(unterfallart)) {
        throw VukoXmlcheckException("Unterfallart " + unterfallart + " ist nicht g\374ltig.");  // gültig
    }
    return vuko::xml::FallArt(vuko::xml::FallArt::createFallArt(unterfallart));
}
}  // namespace

bool verfahrenMatchesUnterfallart(const std::string& xml, std::string& msg) {
    const std::string verfahren = vuko::io::checks::xmltext::readVerfahrenFromText(xml);
    if (verfahren != ERKLAERUNG) {
        throw VukoXmlcheckException(
            "verfahrenMatchesUnterfallart ist nur f\374r das Verfahren MorvexErklaerung vorgesehen.");  // für
    }
    std::string unterfallart;
    const vuko::xml::FallArt fallArt = fallArtDesVorsatzes(xml, unterfallart);
    if (fallArt.getVerfahren() == ERKLAERUNG) return true;
    msg = "Unterfallart " + unterfallart + " passt zu Verfahren " + fallArt.getVerfahren() + " nicht zu " + ERKLAERUNG;
    return false;
}

bool datenartMatchesUnterfallart(const std::string& xml, std::string& msg) {
    const std::string datenart = vuko::io::checks::xmltext::readDatenArtFromText(xml);
    const std::string verfahren = vuko::io::checks::xmltext::readVerfahrenFromText(xml);
    if (verfahren != ERKLAERUNG) {
        throw VukoXmlcheckException(
            "datenartMatchesUnterfallart ist nur f\374r das Verfahren MorvexErklaerung vorgesehen.");  // für
    }
    std::string unterfallart;
    const vuko::xml::FallArt fallArt = fallArtDesVorsatzes(xml, unterfallart);
    if (fallArt.getXmlDatenart() == datenart) return true;
    msg = "Unterfallart " + unterfallart + " passt zu Datenart " + fallArt.getXmlDatenart() + " nicht zu " + datenart;
    return false;
}

bool checkEstUnterfallArten(const std::string& xml, std::string& msg) {
    std::string m1;
    bool ergebnis = false;
    try {
        ergebnis = verfahrenMatchesUnterfallart(xml, m1);
        std::string m2;
        // The second check runs even after a failed first one, so that msg can name both
        // mismatches; it can lower the result but not raise it.
        if (!datenartMatchesUnterfallart(xml, m2)) ergebnis = false;
        if (!m1.empty() && !m2.empty()) m1 += "\n";
        m1 += m2;
    } catch (const VukoXmlcheckException& e) {
        // Also reached for a missing tag, as the not-found type derives from this one. m1 keeps a
        // mismatch already reported by the first check when the second one throws.
        ergebnis = false;
        m1 += "\n" + e.toString();
    }
    msg = m1;
    return ergebnis;
}
