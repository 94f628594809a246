/*
 * Turns a fixed-offset transfer record and the path of a data file into the DOM tree of a
 * file-transfer document. The constructor takes the document's header values from the record,
 * fixes one payload ticket and builds the description file from the record, that ticket and the
 * data file. On serialisation privateToDom appends the transfer header to the root and then the
 * result of a chain of builders, from erzeugeDatenteil down to erzeugeFTDaten. Each builder
 * creates its own element, fills it and returns it without a parent, so the caller has to append
 * it.
 */
#include "writers/MorvexFTinternXML.h"

#include <memory>

#include <xercesc/dom/DOM.hpp>

#include "envelope/KopfWerte.h"
#include "envelope/VukoXMLNutzdatenHeaderV10.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukobasis/Bundesland.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/MTID.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VUkOVersion.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/Empfaenger.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XmlUtils.h"
#include "writers/DatensatzFeld.h"

namespace vuko {
namespace vukoxml {

const std::string MorvexFTinternXML::CONST_VERSION_FT_DATEN("1");

namespace {

const std::string ELEMENT_DATENTEIL("DatenTeil");
const std::string ELEMENT_NUTZDATENBLOCK("Nutzdatenblock");

// The text of the record field at 0-based offset pos.
std::string feld(const MorvexDatensatzV07& datensatz, std::size_t pos, std::size_t breite) {
    return datensatzFeld(datensatz, pos, breite);
}

// The data kind of the record's two-character code (case-sensitive).
const std::string& ermittleDatenart(const MorvexDatensatzV07& datensatz) {
    // Reads offsets 45 and 46. A blank, shortened or lower-case code such as "vv" matches neither
    // test and falls through to the unknown kind, which is returned here without an exception;
    // erzeugeDatenteil refuses it later.
    const std::string code = feld(datensatz, 45, 2);
    if (code == "VV") {
        return vuko::xml::DATENART_VVAM;
    }
    if (code == "ZD") {
        return vuko::xml::DATENART_KFZD;
    }
    return vuko::xml::DATENART_UNBEKANNT;
}

DatenLieferant lieferantAus(const MorvexDatensatzV07& datensatz) {
    // The four fields adjoin: 87 + 45 = 132, 132 + 30 = 162, 162 + 5 = 167, and the last one ends
    // before offset 196. Changing one width therefore means moving the offsets after it.
    return DatenLieferant(feld(datensatz, 87, 45), feld(datensatz, 132, 30), feld(datensatz, 162, 5),
                          feld(datensatz, 167, 29));
}

const char* const TRACE_TEXT = "MorvexFTInternXML";

}  // namespace

// The base class is initialised before the members, so its arguments must come from the parameter
// quelle and not from the member datensatz. The members follow in the order of their declaration:
// datensatz, dataFilePath and nutzdatenTicket have to stay declared ahead of beschreibungsDatei,
// which is built from all three.
MorvexFTinternXML::MorvexFTinternXML(const MorvexDatensatzV07& quelle, const std::string& pfad,
                                     const std::string& sendeVorgang)
    : VukoXMLDokument(vuko::xml::VERFAHREN_MORVEX_FTINTERN, ermittleDatenart(quelle), lieferantAus(quelle),
                      feld(quelle, 256, 9), vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN,
                      vuko::xml::Hersteller("", "", feld(quelle, 82, 5)), sendeVorgang),
      datensatz(quelle),
      dataFilePath(pfad),
      logger(nullptr),
      datenKodierung(KodierungsStrategy::BASE64),
      nutzdatenTicket(erzeugeNutzdatenTicket()),
      beschreibungsDatei(datensatz, nutzdatenTicket, dataFilePath),
      ndateiAufschieben(false) {
    logger = vuko::logger::Logger::getInstance(
        "MorvexFTInternXML(ClientID=" + vuko::vukoutil::long2String(static_cast<long>(getClientID())) + ")");
    if (logger != nullptr && logger->isDebugEnabled()) {
        // Both trace lines are written after the members exist, so a construction that fails in
        // the description file leaves neither.
        logger->traceConstruct(TRACE_TEXT);
        logger->traceConstructed(TRACE_TEXT);
    }
}

MorvexFTinternXML::~MorvexFTinternXML() {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceDestruct(TRACE_TEXT);
    }
    logger = nullptr;
}

vuko::logger::Logger* MorvexFTinternXML::getLogger() const { return logger; }

// Tests the logger itself, so the builders can call it without a check of their own even when no
// logger exists.
void MorvexFTinternXML::debug(const char* text) const {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug(text);
    }
}

xercesc::DOMElement* MorvexFTinternXML::privateToDom() const {
    xercesc::DOMElement* wurzel = getDocumentElement();

    // The product version with its parts joined by "." instead of ", ".
    std::string clientVersion;
    {
        const std::unique_ptr<vuko::vukoutil::VUkOVersion> version(vuko::vukoutil::VUkOVersion::getProduktVersion());
        clientVersion = vuko::vukoutil::replacePattern(version->toString(), ", ", ".");
    }

    const std::unique_ptr<VukoXMLTransferheader> header(VukoXMLTransferheader::createTransferHeader(
        getVerfahren(), getDatenart(), getTestmerker(), clientVersion,
        XmlUtils::formatiereDatenlieferantAlsXMLString(getDatenlieferant()), getHersteller(), getVorgang(),
        Veranlagungszeitraum(), Unterfallart("notset")));
    header->setKompression(kompression);
    header->setVerschluesselung(verschluesselung);
    // Uses the first two characters of the four at offset 5: with "2801" there, number 28 selects
    // the state short name, while erzeugeNutzdatenBlock passes the full "2801" as recipient.
    header->setEmpfaenger(vuko::common::Bundesland::getBundeslandKurznameByLandesnummer(
        vuko::vukoutil::string2Int(feld(datensatz, 5, 2))));

    wurzel->appendChild(header->toDom(getDocument()));
    vuko::xml::envelope::pruefeKopf(*header);
    wurzel->appendChild(erzeugeDatenteil());
    return wurzel;
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeDatenteil() const {
    debug("Erzeuge Datenteil");
    // The record decides, not the document's Datenart field.
    if (ermittleDatenart(datensatz) == vuko::xml::DATENART_UNBEKANNT) {
        // Thrown before the element is created, so an unknown code adds no DatenTeil to the tree.
        throw vuko::exception::VukoException(
            VUKO_FALSCHE_DATENART_FTINTERN,
            "Falsche Datenart im Vorsatz. MorvexFTinternXML konnte nicht erzeugt werden!");
    }
    xercesc::DOMElement* datenteil = createElement(ELEMENT_DATENTEIL, getDocument());
    datenteil->appendChild(erzeugeNutzdatenBlock());
    debug("Datenteil erfolgreich erzeugt!");
    return datenteil;
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeNutzdatenBlock() const {
    debug("Erzeuge Nutzdatenblock");
    xercesc::DOMElement* block = createElement(ELEMENT_NUTZDATENBLOCK, getDocument());

    const vuko::xml::Hersteller produkt(vuko::vukoutil::trim(feld(datensatz, 246, 10), " \t\r\n"), "",
                                        feld(datensatz, 82, 5));
    const vuko::xml::Empfaenger empfaenger(feld(datensatz, 5, 4), "F");

    debug("Erzeuge NutzdatenHeader");
    // Takes the stored ticket, the same one the description file was built with. A fresh one from
    // erzeugeNutzdatenTicket would make the header and the description file disagree.
    const std::unique_ptr<VukoXMLNutzdatenHeaderV10> header(
        new VukoXMLNutzdatenHeaderV10("10", getVorgang(), nutzdatenTicket, empfaenger, produkt,
                                      XmlUtils::formatiereDatenlieferantAlsXMLString(getDatenlieferant())));
    block->appendChild(header->toDom(getDocument()));
    vuko::xml::envelope::pruefeKopf(*header);
    debug("Erzeugung NutzdatenHeader abgeschlossen!");

    block->appendChild(erzeugeNutzdaten());
    debug("Nutzdatenblock erfolgreich erzeugt!");
    return block;
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeNutzdaten() const {
    debug("Erzeuge Nutzdaten Element");
    xercesc::DOMElement* nutzdaten = createElement("Nutzdaten", getDocument());
    nutzdaten->appendChild(erzeugeFTDaten());
    debug("Nutzdaten Element erfolgreich erzeugt!");
    return nutzdaten;
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeFTDaten() const {
    debug("Erzeuge FTDdaten Element");
    xercesc::DOMElement* ftDaten = createElement("FTDaten", getDocument());
    addAttributeToElement("version", CONST_VERSION_FT_DATEN, ftDaten, getDocument());
    ftDaten->appendChild(erzeugeBDateiElement());
    // NDatei must remain the last child: toXmlString searches backwards for its marker and would
    // hit the wrong place if later text contained the same characters.
    ftDaten->appendChild(erzeugeNDateiElement());
    debug("FTDdaten Element erfolgreich erzeugt!");
    return ftDaten;
}

// Takes effect when the file elements are next built; BDatei and NDatei both read this one value,
// which starts as Base64.
void MorvexFTinternXML::setDatenKodierung(KodierungsStrategy::ID kodierung) { datenKodierung = kodierung; }

KodierungsStrategy::ID MorvexFTinternXML::getDatenKodierung() const { return datenKodierung; }

// Reads no member, which lets the constructor call it while the object is still being initialised.
// Later calls leave the stored ticket unchanged.
std::string MorvexFTinternXML::erzeugeNutzdatenTicket() const { return vuko::common::MTID().getStringValue(); }

const std::string& MorvexFTinternXML::getNutzdatenTicket() const { return nutzdatenTicket; }

}  // namespace vukoxml
}  // namespace vuko
