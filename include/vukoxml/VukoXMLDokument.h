#ifndef VUKOXML_VUKOXMLDOKUMENT_H
#define VUKOXML_VUKOXMLDOKUMENT_H

#include <string>

#include "vukobasis/DatenLieferant.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/VerschluesselungsTyp.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/vukoxml_export.h"

// Base of every complete filing document: a DOM document of its own under the root element
// "Morvex" in the service's namespace, the facts the two headers need, and the text output
// (XML declaration followed by the tree that the subclass builds in privateToDom).
class VUKOXML_EXPORT VukoXMLDokument : public VukoXML {
public:
    VukoXMLDokument();
    VukoXMLDokument(const std::string& verfahrenText, const std::string& datenartText,
                    const DatenLieferant& datenLieferantWert, const std::string& testmerkerText,
                    const std::string& versionClientText, const vuko::xml::Hersteller& herstellerWert,
                    const std::string& vorgangText);
    ~VukoXMLDokument() override;

    using VukoXML::toXmlString;
    // The declaration naming the output encoding, then the serialised privateToDom tree.
    // Every call builds the tree anew, so asking again gives the same document.
    std::string toXmlString() const override;
    // The privateToDom tree imported (deep) into doc; the returned element belongs to doc.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;

    virtual void setKompression(KompressionsTyp kompressionWert);
    virtual void setVerschluesselung(VerschluesselungsTyp verschluesselungWert);
    // Builds the document's elements in getDocument() and returns the root of the tree to write.
    virtual xercesc::DOMElement* privateToDom() const = 0;

    // The own DOM document, borrowed.
    xercesc::DOMDocument* getDocument() const;
    // Its "Morvex" element.
    xercesc::DOMElement* getDocumentElement() const;
    // Releases the own DOM document and starts a new one.
    void reset();

    const std::string& getVerfahren() const;
    void setVerfahren(const std::string& verfahrenText);
    const std::string& getDatenart() const;
    void setDatenart(const std::string& datenartText);
    const DatenLieferant& getDatenlieferant() const;
    void setDatenlieferant(const DatenLieferant& datenLieferantWert);
    const std::string& getTestmerker() const;
    void setTestmerker(const std::string& testmerkerText);
    const std::string& getTransferTicket() const;
    void setTransferTicket(const std::string& ticket);
    const vuko::xml::Hersteller& getHersteller() const;
    const std::string& getVorgang() const;
    const std::string& getVersionClient() const;
    void setVersionClient(const std::string& versionClientText);

    VukoXMLDokument(const VukoXMLDokument&) = delete;
    VukoXMLDokument& operator=(const VukoXMLDokument&) = delete;

protected:
    VerschluesselungsTyp verschluesselung;
    KompressionsTyp kompression;

protected:
    // privateToDom on an empty root: the DOM document of an earlier build (complete or cut
    // short by a failure) is replaced by a new one first.
    xercesc::DOMElement* baueBaum() const;

private:
    // Replaced by baueBaum, which const operations call.
    mutable xercesc::DOMDocument* dokument;
    std::string verfahren;
    std::string datenart;
    DatenLieferant datenLieferant;
    std::string testmerker;
    std::string transferTicket;
    vuko::xml::Hersteller hersteller;
    std::string vorgang;
    std::string versionClient;
};

#endif
