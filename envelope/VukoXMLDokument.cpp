#include "vukoxml/VukoXMLDokument.h"

#include <xercesc/dom/DOM.hpp>

#include "platform/VukoXMLSerialisation.h"
#include "vukoutil/Logger.h"

namespace {
const char* const ROOT_ELEMENT_NAME = "Morvex";
}  // namespace

// The base is constructed before the members, so createDocument() can already rely on the
// namespace and root name given to it.
VukoXMLDokument::VukoXMLDokument()
    : VukoXML(VukoXML::defaultNamespace(), ROOT_ELEMENT_NAME),
      verschluesselung(VerschluesselungsTyp::PKCS_7v1_5()),
      kompression(KompressionsTyp::gzip()),
      dokument(createDocument()) {}

VukoXMLDokument::VukoXMLDokument(const std::string& verfahrenText, const std::string& datenartText,
                                 const DatenLieferant& datenLieferantWert, const std::string& testmerkerText,
                                 const std::string& versionClientText, const vuko::xml::Hersteller& herstellerWert,
                                 const std::string& vorgangText)
    : VukoXML(VukoXML::defaultNamespace(), ROOT_ELEMENT_NAME),
      verschluesselung(VerschluesselungsTyp::PKCS_7v1_5()),
      kompression(KompressionsTyp::gzip()),
      dokument(createDocument()),
      verfahren(verfahrenText),
      datenart(datenartText),
      datenLieferant(datenLieferantWert),
      testmerker(testmerkerText),
      hersteller(herstellerWert),
      vorgang(vorgangText),
      versionClient(versionClientText) {}

// The DOM document goes first, while the base still keeps the XML platform up.
VukoXMLDokument::~VukoXMLDokument() {
    // The null test covers a createDocument() that threw in baueBaum or reset after the old
    // document was released.
    if (dokument != nullptr) {
        dokument->release();
        dokument = nullptr;
    }
}

// The body is written straight behind the declaration, into the one string returned; both
// in the output encoding, so that a document in UTF-16 or EBCDIC reads back.
std::string VukoXMLDokument::toXmlString() const {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + getOutputEncoding() + "\" ?>\n";
    // The element stays the property of dokument, so it is not released here.
    xercesc::DOMElement* element = baueBaum();
    std::string text;
    vuko::vukoxml::appendXMLFromDOMElement(element, getOutputEncoding(), true, declaration, text);
    return text;
}

xercesc::DOMElement* VukoXMLDokument::toDom(xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* dokumentLogger = getLogger();
    if (dokumentLogger != nullptr && dokumentLogger->isDebugEnabled()) {
        dokumentLogger->debug("Starte Erzeugung DOM");
    }
    xercesc::DOMElement* element = baueBaum();
    if (element == nullptr) {
        return nullptr;
    }
    // Xerces moves no node between documents; the tree is copied into doc instead.
    xercesc::DOMNode* kopie = doc->importNode(element, true);
    if (kopie == nullptr) {
        return nullptr;
    }
    // importNode returns a node of the same kind, so an element comes back and the cast holds. The
    // copy belongs to doc and has no parent yet.
    return static_cast<xercesc::DOMElement*>(kopie);
}

xercesc::DOMElement* VukoXMLDokument::baueBaum() const {
    // A root with children already carries a tree, so building starts again in a new document
    // instead of adding to the old one. The pointer is nulled between release and creation, so an
    // exception from createDocument() does not leave it dangling for the destructor.
    if (dokument->getDocumentElement()->hasChildNodes()) {
        dokument->release();
        dokument = nullptr;
        dokument = createDocument();
    }
    return privateToDom();
}

void VukoXMLDokument::setKompression(KompressionsTyp kompressionWert) {
    kompression.elementText = kompressionWert.elementText;
    kompression.secondText = kompressionWert.secondText;
}

void VukoXMLDokument::setVerschluesselung(VerschluesselungsTyp verschluesselungWert) {
    verschluesselung.elementText = verschluesselungWert.elementText;
    verschluesselung.secondText = verschluesselungWert.secondText;
}

xercesc::DOMDocument* VukoXMLDokument::getDocument() const { return dokument; }

xercesc::DOMElement* VukoXMLDokument::getDocumentElement() const { return dokument->getDocumentElement(); }

// Drops the tree but keeps the values, so Verfahren, Datenart and the rest are still there for the
// next build.
void VukoXMLDokument::reset() {
    if (dokument != nullptr) {
        dokument->release();
        dokument = nullptr;
    }
    dokument = createDocument();
}

const std::string& VukoXMLDokument::getVerfahren() const { return verfahren; }

void VukoXMLDokument::setVerfahren(const std::string& verfahrenText) { verfahren = verfahrenText; }

const std::string& VukoXMLDokument::getDatenart() const { return datenart; }

void VukoXMLDokument::setDatenart(const std::string& datenartText) { datenart = datenartText; }

const DatenLieferant& VukoXMLDokument::getDatenlieferant() const { return datenLieferant; }

// Copies six values one by one through the setters instead of assigning the whole object, so a
// further field of DatenLieferant would need its own line here.
void VukoXMLDokument::setDatenlieferant(const DatenLieferant& datenLieferantWert) {
    datenLieferant.setName(datenLieferantWert.getName());
    datenLieferant.setStrasse(datenLieferantWert.getStrasse());
    datenLieferant.setPlz(datenLieferantWert.getPlz());
    datenLieferant.setOrt(datenLieferantWert.getOrt());
    datenLieferant.setEmail(datenLieferantWert.getEmail());
    datenLieferant.setTelefon(datenLieferantWert.getTelefon());
}

const std::string& VukoXMLDokument::getTestmerker() const { return testmerker; }

void VukoXMLDokument::setTestmerker(const std::string& testmerkerText) { testmerker = testmerkerText; }

const std::string& VukoXMLDokument::getTransferTicket() const { return transferTicket; }

// Neither constructor takes a ticket, so it has to be set here before the tree is built.
void VukoXMLDokument::setTransferTicket(const std::string& ticket) { transferTicket = ticket; }

const vuko::xml::Hersteller& VukoXMLDokument::getHersteller() const { return hersteller; }

const std::string& VukoXMLDokument::getVorgang() const { return vorgang; }

const std::string& VukoXMLDokument::getVersionClient() const { return versionClient; }

void VukoXMLDokument::setVersionClient(const std::string& versionClientText) { versionClient = versionClientText; }
