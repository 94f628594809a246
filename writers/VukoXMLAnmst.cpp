/*
 * Builds the DOM tree of an advance-return filing from cases it points to but does not own.
 * privateToDom writes the transfer header from the primary case and then calls createDatenteil,
 * which adds one block per case; each block passes through makeNutzdaten and
 * makeAnmeldungssteuern, which fetch the supplier and the case element. All steps create their
 * nodes in the one DOM document of the base class, which owns them, so an exception halfway leaves
 * no node to free by hand. A case that is refused stops the whole document, not just its own
 * block.
 */
#include "writers/VukoXMLAnmst.h"

#include <memory>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMDocumentFragment.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/XMLString.hpp>

#include "envelope/KopfWerte.h"
#include "platform/DebugLog.h"
#include "platform/StrX.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/VUkOSteuerfallType.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "writers/VukoXMLAnmstSteuerfall.h"
#include "platform/XmlZeichen.h"

using vuko::data::anmst::VUkOAnmeldeSteuerFall;

namespace {

using vuko::vukoxml::debug;
using vuko::vukoxml::traceEnter;
using vuko::vukoxml::traceLeave;

// Owns a string of XML characters made by transcodeToXMLCh (array delete).
struct XMLChText {
    // The pointer starts as null so that get() and the destructor see a defined value even if the
    // call stores nothing.
    explicit XMLChText(const std::string& utf8) : text(nullptr) { transcodeToXMLCh(&text, utf8); }
    ~XMLChText() { delete[] text; }
    XMLChText(const XMLChText&) = delete;
    XMLChText& operator=(const XMLChText&) = delete;
    // An empty text has no characters at all; the DOM gets an empty string for it.
    const XMLCh* get() const { return text != nullptr ? text : u""; }
    // Copying is deleted above because two objects holding this pointer would both free it.
    XMLCh* text;
};

// Owns a name transcoded with the platform's transcoder.
struct XMLChName {
    // Memory from XMLString::transcode has to go back through XMLString::release, not delete[],
    // which is why names and values have separate owners.
    explicit XMLChName(const char* name) : text(xercesc::XMLString::transcode(name)) {}
    ~XMLChName() { xercesc::XMLString::release(&text); }
    XMLChName(const XMLChName&) = delete;
    XMLChName& operator=(const XMLChName&) = delete;
    XMLCh* text;
};

// The DOM keeps its own copies of name and value, so both buffers may be freed on return.
void setzeAttribut(xercesc::DOMElement* element, const char* name, const std::string& wert) {
    const XMLChName xmlName(name);
    const XMLChText xmlWert(wert);
    element->setAttribute(xmlName.text, xmlWert.get());
}

// The refused value is put in quotes so that an empty one is still visible, as ''.
std::string ungueltigeUnterfallart(const std::string& unterfallart) {
    return "Ung\374ltige Unterfallart im Steuerfall: '" + unterfallart + "' !";  // Ungültige
}

}  // namespace

// The Vorgang stays empty here without passing through checkXmlVorgang, and the null primary case
// is what privateToDom later tests for.
VukoXMLAnmst::VukoXMLAnmst() : VukoXMLDokument(), xmlVorgang(), anmstNds(nullptr), steuerfaelle() {}

VukoXMLAnmst::VukoXMLAnmst(VUkOAnmeldeSteuerFall* steuerfall, const std::string& vorgangText)
    : VukoXMLDokument(), xmlVorgang(), anmstNds(nullptr), steuerfaelle() {
    if (steuerfall == nullptr) {
        // The octal escape ends after three digits. A hexadecimal one would also swallow the
        // letters b and e that follow.
        throw ::VukoException("Steuerfall NULL-Pointer \374bergeben!", VUKO_XML_FEHLER);  // übergeben
    }
    anmstNds = steuerfall;
    steuerfaelle.push_back(steuerfall);
    // Inside a constructor this virtual call runs this class's version, even for a derived object.
    // If the Vorgang is refused, construction fails and the caller still owns the case.
    setXmlVorgang(vorgangText);
}

VukoXMLAnmst::VukoXMLAnmst(const vuko::data::SteuerfallListe& liste, const std::string& vorgangText)
    : VukoXMLDokument(), xmlVorgang(), anmstNds(nullptr), steuerfaelle() {
    if (liste.size() == 0) {
        throw ::VukoException("Steuerfall Liste enthaelt keine Elemente ! ", VUKO_XML_FEHLER);
    }
    steuerfaelle.clear();
    steuerfaelle.reserve(liste.size());
    // One unusable entry refuses the entire list; no case is skipped silently.
    for (vuko::data::SteuerfallListe::const_iterator it = liste.begin(); it != liste.end(); ++it) {
        vuko::data::VUkOSteuerFallBase* fall = *it;
        if (fall == nullptr) {
            throw ::VukoException("Steuerfall-Liste NULL-Pointer \374bergeben!", VUKO_XML_FEHLER);  // übergeben
        }
        // The kind decides; a case whose class is not an advance return despite its kind is
        // refused the same way rather than used as one.
        VUkOAnmeldeSteuerFall* anmeldung = fall->steuerfallTyp == vuko::data::STEUERFALL_ANMELDUNG
                                               ? dynamic_cast<VUkOAnmeldeSteuerFall*>(fall)
                                               : nullptr;
        if (anmeldung == nullptr) {
            throw ::VukoException("Steuerfall vom falschen Typ !", VUKO_XML_FEHLER);
        }
        steuerfaelle.push_back(anmeldung);
    }
    // front() is valid because the list was not empty and each entry was either stored or ended
    // the constructor. This first case supplies the transfer header and the supplier for the whole
    // document.
    anmstNds = steuerfaelle.front();
    setXmlVorgang(vorgangText);
}

// Copying and assigning differ: from a document with three cases, the copy holds only the primary
// one, while assignment takes over all three.
VukoXMLAnmst::VukoXMLAnmst(const VukoXMLAnmst& other)
    : VukoXMLDokument(), xmlVorgang(), anmstNds(nullptr), steuerfaelle() {
    VUkOAnmeldeSteuerFall* primaer = other.getAnmstNds();
    if (primaer == nullptr) {
        throw ::VukoException("Steuerfall NULL-Pointer \374bergeben!", VUKO_XML_FEHLER);  // übergeben
    }
    anmstNds = primaer;
    steuerfaelle.push_back(primaer);
    setInputEncoding(VukoXML::DEFAULT_INPUT_STRING_ENCODING());
    // The stored Vorgang has already been mapped once and is checked again here, so
    // checkXmlVorgang must accept its own results.
    setXmlVorgang(other.getXmlVorgang());
}

VukoXMLAnmst& VukoXMLAnmst::operator=(const VukoXMLAnmst& other) {
    // Copies first, so that assigning a document to itself keeps its cases.
    std::vector<VUkOAnmeldeSteuerFall*> faelle(other.steuerfaelle);
    std::string vorgangKopie(other.xmlVorgang);
    // Both copies that could run out of memory are complete by now. The remaining steps cannot
    // throw, so the target is either fully changed or untouched.
    anmstNds = other.anmstNds;
    steuerfaelle.swap(faelle);
    xmlVorgang.swap(vorgangKopie);
    return *this;
}

VukoXMLAnmst::~VukoXMLAnmst() {}

std::string VukoXMLAnmst::getXmlVorgang() const { return xmlVorgang; }

VUkOAnmeldeSteuerFall* VukoXMLAnmst::getAnmstNds() const { return anmstNds; }

void VukoXMLAnmst::setXmlVorgang(const std::string& vorgangText) { xmlVorgang = checkXmlVorgang(vorgangText); }

xercesc::DOMElement* VukoXMLAnmst::privateToDom() const {
    vuko::logger::Logger* log = getLogger();
    // traceLeave is a plain call that an exception skips, so an entry without its matching exit in
    // the log shows how far the work got.
    traceEnter(log, "VukoXMLAnmst::privateToDom()");

    if (getAnmstNds() == nullptr) {
        throw ::VukoException(
            "VukoXMLAnmst sollte ung\374ltiges Steuerfallobjekt(Nullpointer) in XML umwandeln.",  // ungültiges
            VUKO_XML_FEHLER);
    }

    debug(log, "VukoXMLAnmst::privateToDom(): Transferheader in XML schreiben");
    std::unique_ptr<VukoXMLTransferheader> transferheader(
        VukoXMLTransferheader::createTransferHeader(getAnmstNds(), getXmlVorgang()));
    debug(log, "VukoXMLAnmst::privateToDom() : Transferheader ->setKompression");
    transferheader->setKompression(kompression);
    debug(log, "VukoXMLAnmst::privateToDom(): Transferheader ->setVerschluesselung");
    transferheader->setVerschluesselung(verschluesselung);

    xercesc::DOMElement* root = getDocumentElement();
    // Appending fixes the child order: the header first, then the DatenTeil. Nothing is removed
    // from the root here, so it is expected to hold neither of them yet.
    root->appendChild(transferheader->toDom(getDocument()));
    vuko::xml::envelope::pruefeKopf(*transferheader);

    debug(log, "VukoXMLAnmst::privateToDom(): createDatenteil");
    root->appendChild(createDatenteil());

    traceLeave(log, "VukoXMLAnmst::privateToDom()");
    return root;
}

// The DatenTeil stays detached until privateToDom appends it, so the root never shows a
// half-filled one.
xercesc::DOMElement* VukoXMLAnmst::createDatenteil() const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmst::createDatenteil()");

    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMElement* datenteil = createElement("DatenTeil", doc);
    for (VUkOAnmeldeSteuerFall* fall : steuerfaelle) {
        xercesc::DOMElement* block = createElement("Nutzdatenblock", doc);
        datenteil->appendChild(block);

        const std::string ticket = vuko::vukoutil::long2String(fall->getNutzdatenTicketNr());
        debug(log, "VukoXMLAnmst::createDatenteil(): VukoXMLNutzdatenHeader erzeugen.");
        // This header is made from the block's own case and ticket number, not from the primary
        // case; only the Vorgang is the same in all blocks.
        std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenHeader(
            VukoXMLNutzdatenHeader::createNutzdatenHeader(fall, ticket, getXmlVorgang()));
        block->appendChild(nutzdatenHeader->toDom(doc));
        vuko::xml::envelope::pruefeKopf(*nutzdatenHeader);
        debug(log, "VukoXMLAnmst::createDatenteil(): VukoXMLNutzdatenHeader in DOM gewandelt.");

        block->appendChild(makeNutzdaten(fall));
    }

    traceLeave(log, "VukoXMLAnmst::createDatenteil()");
    return datenteil;
}

xercesc::DOMElement* VukoXMLAnmst::makeNutzdaten(VUkOAnmeldeSteuerFall* steuerfall) const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmst::makeNutzdaten()");

    xercesc::DOMElement* nutzdaten = createElement("Nutzdaten", getDocument());
    const std::string unterfallart = steuerfall->getUnterfallart().text;
    debug(log, "makeNutzdaten: Unterfallart: " + unterfallart);
    // The check comes before any content is built, and three sub-case kinds pass. Another value,
    // including an empty one, throws and ends the serialisation through createDatenteil.
    if (unterfallart != vuko::xml::UNTERFALLART_58.text && unterfallart != vuko::xml::UNTERFALLART_64.text &&
        unterfallart != "57") {
        throw VukoXMLException(ungueltigeUnterfallart(unterfallart));
    }
    nutzdaten->appendChild(makeAnmeldungssteuern(steuerfall));

    traceLeave(log, "VukoXMLAnmst::makeNutzdaten()");
    return nutzdaten;
}

xercesc::DOMElement* VukoXMLAnmst::makeAnmeldungssteuern(VUkOAnmeldeSteuerFall* steuerfall) const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmst::makeAnmeldungssteuern()");

    const SteuerFallId id(steuerfall->steuerFallId);
    const int jahr = id.veranlagungszeitraum.getJahr();
    const int periode = id.veranlagungszeitraum.getZeitraum();
    const int quartal = id.veranlagungszeitraum.getQuartal();

    const std::string unterfallart = steuerfall->getUnterfallart().text;
    // Checked again because this virtual method can also be called without makeNutzdaten, and
    // createFallArt should only see a valid kind.
    if (!vuko::xml::FallArt::isValidUnterfallArt(unterfallart)) {
        throw VukoXMLException(ungueltigeUnterfallart(unterfallart));
    }
    const vuko::xml::FallArt fallArt(vuko::xml::FallArt::createFallArt(unterfallart));

    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMElement* anmeldungssteuern = createElement("Anmeldungssteuern", doc);

    // From July 2011 (or the third quarter) VAT pre-returns of 2011 carry the second version.
    const bool zweiteVersion = fallArt.getUnterfallartAsString() == "58" && jahr == 2011 &&
                               (quartal == 43 || quartal == 44 || (periode >= 7 && periode <= 12));
    setzeAttribut(anmeldungssteuern, "art", fallArt.getXmlDatenart());
    // The version is the year plus a two-digit suffix. Kind 58 in 2011 with period 7 gives 201102;
    // period 6, with a quarter value other than 43 or 44, gives 201101; any period of 2012 gives
    // 201201.
    setzeAttribut(anmeldungssteuern, "version", vuko::vukoutil::int2String(jahr) + (zweiteVersion ? "02" : "01"));

    debug(log, "VukoXMLAnmst::makeNutzdaten(): Erzeuge Datenlieferant");
    // A new element is built for each case, since a DOM node has only one parent and appending a
    // shared one again would move it out of the earlier block.
    anmeldungssteuern->appendChild(makeDatenLieferant());

    debug(log, "VukoXMLAnmst::makeNutzdaten(): getErstellungsZeitpunkt");
    vuko::util::date::VukoDate* erhalten = nullptr;
    const bool hatZeitpunkt = steuerfall->getErstellungsZeitpunkt(&erhalten);
    // Whatever date the case handed out is ours to release, also after false.
    std::unique_ptr<vuko::util::date::VukoDate> zeitpunkt(erhalten);
    if (!hatZeitpunkt || zeitpunkt == nullptr) {
        // reset also deletes a date that was handed out together with false; a default-constructed
        // date takes its place.
        zeitpunkt.reset(new vuko::util::date::VukoDate());
    }

    debug(log, "VukoXMLAnmst::makeNutzdaten(): get std::string erstellungsdatum ");
    // Year, month and day without separators: 5 March 2011 becomes 20110305.
    const std::string erstellungsdatum = zeitpunkt->getFormatted("%Y%m%d");
    if (!erstellungsdatum.empty()) {
        debug(log, "Erstellungsdatum: " + erstellungsdatum);
        anmeldungssteuern->appendChild(createElement("Erstellungsdatum", erstellungsdatum, doc));
    }

    // Appending a fragment moves its children into the element and not the fragment itself, so
    // everything makeSteuerfaelle put there ends up here in the same order.
    xercesc::DOMDocumentFragment* fragment = makeSteuerfaelle(steuerfall);
    anmeldungssteuern->appendChild(fragment);
    // The fragment is empty now; hand its node back to the document's pool.
    fragment->release();

    traceLeave(log, "VukoXMLAnmst::makeAnmeldungssteuern()");
    return anmeldungssteuern;
}

xercesc::DOMElement* VukoXMLAnmst::makeDatenLieferant() const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmst::makeDatenLieferant()");

    // Used without a null test: privateToDom has already refused a document without a primary
    // case, and a direct caller must ensure the same.
    VUkOAnmeldeSteuerFall* primaer = getAnmstNds();
    const DatenLieferant lieferant = primaer->getDatenLieferant();
    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMElement* element = createElement("DatenLieferant", doc);

    const struct {
        const char* name;
        // The reference stays valid throughout the loop: lieferant lives until the end of the
        // method, and a temporary returned by a getter lives as long as the array.
        const std::string& text;
    } texte[] = {
        {"Name", lieferant.getName()},
        {"Strasse", lieferant.getStrasse()},
        {"PLZ", lieferant.getPlz()},
        {"Ort", lieferant.getOrt()},
    };
    // Table order is child order. Empty texts produce no element at all, and each text is checked
    // before its node is created.
    for (const auto& t : texte) {
        if (!t.text.empty()) {
            vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), t.text, std::string("Element DatenLieferant/") + t.name);
            element->appendChild(vuko::vukoxml::mitOrt(std::string("Element DatenLieferant/") + t.name,
                                                       [&] { return createElement(t.name, t.text, doc); }));
        }
    }

    // Telephone and e-mail come from the case's field values, not from the supplier.
    const struct {
        const char* name;
        const char* schluessel;
    } felder[] = {
        {"Telefon", "DATENLIEFERANT_TELEFON"},
        {"Email", "DATENLIEFERANT_EMAIL"},
    };
    for (const auto& f : felder) {
        // Reset for each key, so that a hit for the telephone number cannot count as one for the
        // e-mail address.
        bool gefunden = false;
        const std::string wert = primaer->getFeldWert(gefunden, f.schluessel, 1, 1);
        if (gefunden && !wert.empty()) {
            // The place names the field key, such as Feld DATENLIEFERANT_EMAIL, because the value
            // comes from a case field; the texts above name their element path instead.
            vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), wert, std::string("Feld ") + f.schluessel);
            element->appendChild(vuko::vukoxml::mitOrt(std::string("Feld ") + f.schluessel,
                                                       [&] { return createElement(f.name, wert, doc); }));
        }
    }

    traceLeave(log, "VukoXMLAnmst::makeDatenLieferant()");
    return element;
}

// The caller appends whatever the fragment holds and then releases it, so an override may return
// several elements, or none, without changing makeAnmeldungssteuern.
xercesc::DOMDocumentFragment* VukoXMLAnmst::makeSteuerfaelle(VUkOAnmeldeSteuerFall* steuerfall) const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmst::makeSteuerfaelle()");

    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMDocumentFragment* fragment = doc->createDocumentFragment();
    debug(log, "Steuerfallobjekt erzeugen");
    const VukoXMLAnmstSteuerfall builder(steuerfall);
    debug(log, "Steuerfallobjekt in XML umwandeln");
    // The builder is given the same document that made the fragment, because the DOM refuses to
    // append a node of another one. The nodes belong to that document and outlive the local
    // builder.
    fragment->appendChild(builder.toDom(doc));

    traceLeave(log, "VukoXMLAnmst::makeSteuerfaelle()");
    return fragment;
}
