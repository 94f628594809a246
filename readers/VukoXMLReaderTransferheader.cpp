// The TransferHeader element into a new version-8 transfer header.

#include <memory>
#include <string>

#include "envelope/VukoXMLTransferheaderImpl.h"
#include "platform/DebugLog.h"
#include "readers/SpurText.h"
#include "readers/TextGrenze.h"
#include "readers/VukoXMLReaderKonstanten.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLReader.h"

using namespace vuko::xml::readerkonstanten;

VukoXMLTransferheader* VukoXMLReader::readTransferheader() {
    vuko::vukoxml::traceEnter(logger, "VukoXMLReader::readTransferheader()");
    const TextGrenze grenze(*parser, MAX_HEADER_TEXT_BYTES);
    vuko::xml::Adresse datenlieferant;
    std::string verfahren;
    std::string datenart;
    std::string transportschluessel;
    std::string vorgang;
    std::string transferTicket;
    std::string eingangsdatum;
    std::string herstellerId;
    std::string versionClient(vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN);
    std::string produktVersion;
    std::string testmerker(VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT());
    std::string verschluesselung;
    std::string kompression;

    // The known elements and whether tab, line feed and carriage return are refused in them.
    struct Wert {
        const std::string* name;
        std::string* ziel;
        bool mitNewline;
    };
    const Wert werte[] = {
        {&VERFAHREN, &verfahren, true},
        {&DATENART, &datenart, true},
        {&TRANSPORTSCHLUESSEL, &transportschluessel, false},
        {&VORGANG, &vorgang, true},
        {&TRANSFERTICKET, &transferTicket, true},
        {&EINGANGSDATUM, &eingangsdatum, true},
        {&HERSTELLERID, &herstellerId, true},
        {&VERSIONCLIENT, &versionClient, true},
        {&TESTMERKER, &testmerker, true},
        {&VERSCHLUESSELUNG, &verschluesselung, true},
        {&KOMPRESSION, &kompression, true},
    };

    for (;;) {
        if (parser->hasNewElement()) {
            const std::string name = getCurrentElementName();
            if (name == DATENLIEFERANT) {
                readDatenlieferant(datenlieferant);
                checkForSteuerzeichen(DATENLIEFERANT, datenlieferant.datenlieferant, true,
                                      VUKO_IO_READER_STEUERZEICHEN_TRANSFERHEADER);
            } else {
                for (const Wert& wert : werte) {
                    if (*wert.name == name) {
                        const std::string text = getElementString();
                        checkForSteuerzeichen(name, text, wert.mitNewline, VUKO_IO_READER_STEUERZEICHEN_TRANSFERHEADER);
                        *wert.ziel = text;
                        if (wert.ziel == &versionClient) {
                            produktVersion = text;
                        }
                        break;
                    }
                }
            }
        }
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == TRANSFERHEADER) {
            break;
        }
        if (!parseNext()) {
            throw ::VukoException("Unerwartetes Fileende, beim Auslesen des Transferheaders.",
                                  VUKO_XML_FEHLERHAFTER_INHALT);
        }
    }

    const vuko::xml::Hersteller hersteller("", produktVersion, herstellerId);
    vuko::xml::debugText(logger, [&] {
        return "createTransferHeader: \n" + verfahren + "\n" + datenart + "\n" + testmerker + "\n" + vorgang;
    });
    // The free text is lent out while the address is copied into the header, then handed in:
    // it is not copied.
    std::string freitext;
    freitext.swap(datenlieferant.datenlieferant);
    std::unique_ptr<VukoXMLTransferheader> header(
        VukoXMLTransferheader::createTransferHeader(verfahren, datenart, testmerker, versionClient, datenlieferant,
                                                    hersteller, vorgang, Veranlagungszeitraum(), Unterfallart()));
    static_cast<VukoXMLTransferheaderImpl&>(*header).tauscheDatenlieferantText(freitext);
    header->setTransportschluessel(transportschluessel);
    header->setTransferTicket(transferTicket);
    header->setEingangsdatum(eingangsdatum);
    header->setKompression(KompressionsTyp(kompression, "none"));
    header->setVerschluesselung(VerschluesselungsTyp(verschluesselung, "none"));
    vuko::vukoxml::traceLeave(logger, "VukoXMLReader::readTransferheader()");
    return header.release();
}
