// Checks a read tax case against its transfer header's Datenart and Verfahren.

#include <string>

#include "platform/DebugLog.h"
#include "readers/SpurText.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoXMLReader.h"

// Returns the number of mismatches: 0 when both values agree, 1 when either Datenart or Verfahren
// differs, 2 when both do. A result of 1 does not tell which one it was; only the reported text
// does.
int VukoXMLReader::checkXmlSteuerFall(const vuko::data::VUkOSteuerFallBase& steuerfall,
                                      const VukoXMLTransferheader& transferheader) {
    vuko::vukoxml::traceEnter(logger, "VukoXMLReader::checkXmlSteuerFall");
    const vuko::xml::FallArt fallArt(vuko::xml::FallArt::createFallArt(steuerfall.getUnterfallart().text));
    // These references point into fallArt and transferheader or extend the life of a returned
    // temporary, so fallArt has to stay a named local for as long as they are used.
    const std::string& u = fallArt.getUnterfallartAsString();
    const std::string& d = fallArt.getXmlDatenart();
    const std::string& v = fallArt.getVerfahren();
    const std::string& t = transferheader.getDatenart();
    const std::string& w = transferheader.getVerfahren();
    const std::string q("\"");
    // Passed as a lambda, so the text is not put together until debugText calls it.
    vuko::xml::debugText(logger, [&] {
        return "Unterfallart " + q + u + q + " entspricht Datenart " + q + d + q +
               ". Im TransferHeader steht die Datenart " + q + t + q + ".";
    });
    vuko::xml::debugText(logger, [&] {
        return "Unterfallart " + q + u + q + " entspricht Verfahren " + v + ". Im TransferHeader steht das Verfahren " +
               q + w + q + ".";
    });
    int ergebnis = 0;
    if (t != d) {
        reportError("Unterfallart " + u + " entspricht Datenart " + d +
                    ". Im TransferHeader steht allerdings die Datenart " + q + t + q + ".");
        ergebnis = 1;
    }
    // Compared even after a Datenart mismatch, so that one run reports both differences.
    if (w != v) {
        reportError("Unterfallart " + u + " entspricht Verfahren '" + v +
                    "'. Im TransferHeader steht allerdings das Verfahren '" + w + "'.");
        ergebnis += 1;
    }
    // The test spares the conversion of the number when debug output is off, and it allows a null
    // logger.
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("VukoXMLReader::checkXmlSteuerFall RC: " + vuko::vukoutil::long2String(ergebnis));
    }
    return ergebnis;
}
