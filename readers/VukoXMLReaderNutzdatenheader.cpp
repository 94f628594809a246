// The NutzdatenHeader element into a new payload header of version "10".

#include <memory>
#include <string>

#include "platform/DebugLog.h"
#include "readers/TextGrenze.h"
#include "readers/VukoXMLReaderKonstanten.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLReader.h"

using namespace vuko::xml::readerkonstanten;

VukoXMLNutzdatenHeader* VukoXMLReader::readNutzdatenheader() {
    vuko::vukoxml::traceEnter(logger, "VukoXMLReader::readNutzdatenheader()");
    const TextGrenze grenze(*parser, MAX_HEADER_TEXT_BYTES);
    std::string version;
    std::string ticket;
    const std::string vorgang;
    vuko::xml::Empfaenger empfaenger;
    vuko::xml::Hersteller hersteller;
    vuko::xml::Adresse datenlieferant;
    kopfWiederholungen.clear();
    bool ticketGelesen = false;
    bool empfaengerGelesen = false;

    // The parser's record: nothing is parsed before the attribute is read.
    const VukoParserElementData& kopf = parser->getLastElementData();
    if (getCurrentElementName() != NUTZDATENHEADER) {
        throw ::VukoException(
            vuko::vukoutil::getFormattedString(
                256, "Element '%s' wurde nicht gefunden. Inkonsistenter Zustand. Abbruch.", NUTZDATENHEADER.c_str()),
            VUKO_XML_FEHLERHAFTER_INHALT);
    }
    version = kopf.getAttribute(VERSION);
    if (version.empty()) {
        throw ::VukoException(vuko::vukoutil::getFormattedString(
                                  256, "Im Element '%s' konnte das Attribut '%s' nicht ausgelesen werden. Abbruch.",
                                  NUTZDATENHEADER.c_str(), VERSION.c_str()),
                              VUKO_XML_FEHLERHAFTER_INHALT);
    }
    version = vuko::vukoutil::trim(version, " \t\r\n");
    if (version.empty()) {
        throw ::VukoException(
            vuko::vukoutil::getFormattedString(
                256,
                "Im Element '%s' enth\344lt das Attribut '%s' keinen g\374ltigen Wert. Abbruch.",  // enthält, gültigen
                NUTZDATENHEADER.c_str(), VERSION.c_str()),
            VUKO_XML_FEHLERHAFTER_INHALT);
    }

    for (;;) {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            if (name == NUTZDATENTICKET) {
                std::string wert = getElementString();
                checkForSteuerzeichen(NUTZDATENTICKET, wert, true, VUKO_IO_READER_STEUERZEICHEN_NUTZDATENHEADER);
                // Stated again: the first value stays, the payload readers report it.
                if (ticketGelesen) {
                    kopfWiederholungen.push_back(NUTZDATENTICKET);
                } else {
                    ticket.swap(wert);
                    ticketGelesen = true;
                }
            } else if (name == EMPFAENGER) {
                // The attribute first, from the parser's record, before reading on overwrites it.
                std::string id = parser->getLastElementData().getAttribute(ID);
                std::string wert = getElementString();
                checkForSteuerzeichen(EMPFAENGER, wert, true, VUKO_IO_READER_STEUERZEICHEN_NUTZDATENHEADER);
                checkForSteuerzeichen(EMPFAENGER, id, true, VUKO_IO_READER_STEUERZEICHEN_NUTZDATENHEADER);
                if (empfaengerGelesen) {
                    kopfWiederholungen.push_back(EMPFAENGER);
                } else {
                    // Handed over, not copied (the type has no move assignment).
                    empfaenger.id.swap(id);
                    empfaenger.wert.swap(wert);
                    empfaengerGelesen = true;
                }
            } else if (name == HERSTELLER) {
                std::string produktName = getElementString(PRODUKTNAME, HERSTELLER);
                std::string produktVersion = getElementString(PRODUKTVERSION, HERSTELLER);
                checkForSteuerzeichen(HERSTELLER, produktName, true, VUKO_IO_READER_STEUERZEICHEN_NUTZDATENHEADER);
                checkForSteuerzeichen(HERSTELLER, produktVersion, true, VUKO_IO_READER_STEUERZEICHEN_NUTZDATENHEADER);
                // The values are handed over, not copied (the type has no move assignment).
                hersteller.produktName.swap(produktName);
                hersteller.produktVersion.swap(produktVersion);
                hersteller.herstellerId = "99999";
            } else if (name == DATENLIEFERANT) {
                readDatenlieferant(datenlieferant);
                // The path of the value, made once: the header is read for every block.
                static const std::string LIEFERANT_PFAD = NUTZDATENHEADER + "/" + DATENLIEFERANT;
                checkForSteuerzeichen(LIEFERANT_PFAD, datenlieferant.datenlieferant, true,
                                      VUKO_IO_READER_STEUERZEICHEN_NUTZDATENHEADER);
            }
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == NUTZDATENHEADER) {
            break;
        }
        if (!parseNext()) {
            throw ::VukoException("Unerwartetes Fileende, beim Auslesen des Nutzdatenheaders.",
                                  VUKO_XML_FEHLERHAFTER_INHALT);
        }
    }

    std::unique_ptr<VukoXMLNutzdatenHeader> header(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        version, vorgang, ticket, empfaenger, hersteller, datenlieferant));
    vuko::vukoxml::traceLeave(logger, "VukoXMLReader::readNutzdatenheader()");
    return header.release();
}
