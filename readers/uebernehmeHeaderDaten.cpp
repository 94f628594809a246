/*
 * Moves header values into a tax case through its setters, with one function for the transfer
 * header and one for the payload header. Neither calls the other, and neither keeps a reference to
 * the header or the case. Some values are set unconditionally, others only when they pass a test,
 * so a skipped value leaves the case as it was. The recipient is handled last and is the one part
 * that can be refused with an exception thrown here.
 */
#include "readers/uebernehmeHeaderDaten.h"

#include <string>

#include "platform/DebugLog.h"
#include "readers/SpurText.h"
#include "readers/VukoXMLReaderKonstanten.h"
#include "vukobasis/Bundesland.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/VukoException.h"

void uebernehmeTransferheaderDaten(const VukoXMLTransferheader& transferheader,
                                   vuko::data::VUkOSteuerFallBase& steuerfall) {
    const std::string& vorgang = transferheader.getXmlVorgang();
    int code = 0;
    if (vorgang == "send-Auth") {
        code = 2;
    } else if (vorgang == "send-NoSig") {
        code = 1;
    }
    // Set in every case: any other send mode, an empty one included, overwrites an earlier code
    // with 0.
    steuerfall.setVorgangsCode(code);
    if (transferheader.getTestmerker() != VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT()) {
        steuerfall.setTestmerker(transferheader.getTestmerker());
    }
    steuerfall.setHerstellerId(transferheader.getHerstellerId());
    if (!transferheader.getTransferTicket().empty()) {
        steuerfall.setTransferTicket(transferheader.getTransferTicket());
    }
    const std::string eingangsdatum = transferheader.getEingangsdatum();
    // Fourteen characters hold eight of date and six of time, such as 20240101123456. Anything
    // shorter, longer or not numeric is passed over without an error.
    if (eingangsdatum.size() == 14 && vuko::vukoutil::isNumeric(eingangsdatum)) {
        vuko::util::date::VukoDate datum;
        vuko::util::date::parseTimeStamp(eingangsdatum, datum);
        vuko::vukoxml::debug(
            vuko::logger::Logger::getInstance(vuko::xml::readerkonstanten::LOGGER_KATEGORIE),
            "UebermittlungsZeitpunkt: " + datum.getFormatted("%Y%m%d") + " " + datum.getFormatted("%H%M%S"));
        steuerfall.setUebermittlungsZeitpunkt(datum);
    }
}

void uebernehmeEmpfaenger(const VukoXMLNutzdatenHeader& nutzdatenheader, vuko::data::VUkOSteuerFallBase& steuerfall) {
    static vuko::logger::Logger* const logger =
        vuko::logger::Logger::getInstance(vuko::xml::readerkonstanten::LOGGER_KATEGORIE);
    steuerfall.setNutzdatenHeaderVersion(nutzdatenheader.getVersion());
    const std::string& ticket = nutzdatenheader.getNutzdatenTicket();
    steuerfall.setNutzdatenTicket(ticket);
    // A numeric ticket is also the case's ticket number, which a writer of the case numbers its block by.
    if (ticket.size() <= 18 && vuko::vukoutil::isOnlyDigits(ticket)) {
        steuerfall.setNutzdatenTicketNr(vuko::vukoutil::string2Long(ticket));
    }
    steuerfall.setProduktVersion(nutzdatenheader.getHersteller().produktVersion);
    const std::string wert = nutzdatenheader.getEmpfaenger().wert;
    // Tested before the id is looked at, so it applies to every kind of recipient. Version, ticket
    // and product version are already in the case when this throws.
    if (wert.size() >= 5 && vuko::vukoutil::isOnlyDigits(wert.substr(0, 4)) && (wert[4] < '0' || wert[4] > '9')) {
        const std::string text = "Der Wert des Elements Empfaenger " + wert + " besteht nicht aus 4 Ziffern ! ";
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(text);
        }
        throw ::VukoException(text, VUKO_XML_FEHLERHAFTER_INHALT);
    }
    const std::string& id = nutzdatenheader.getEmpfaenger().id;
    if (id == "F") {
        vuko::xml::debugText(logger, [&] { return "Empf\344nger setzen. " + wert; });  // Empfänger
        steuerfall.setFinanzamtsnummer(vuko::vukoutil::string2Long(wert));
        // Integer division drops the last two digits: 9198 gives state number 91.
        const long land = steuerfall.getFinanzamtsnummer() / 100;
        steuerfall.setBundesland(vuko::common::Bundesland::getBundeslandKurznameByLandesnummer(static_cast<int>(land)));
    } else if (id == "L") {
        // Here the value itself is stored as the state, and the tax-office number stays untouched.
        steuerfall.setBundesland(wert);
    }
}
