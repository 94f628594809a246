#ifndef VUKOXML_WRITERS_VUKOXMLANMST_H
#define VUKOXML_WRITERS_VUKOXMLANMST_H

#include <string>
#include <vector>

#include "vukoxml/VukoXMLDokument.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocumentFragment;
class DOMElement;
XERCES_CPP_NAMESPACE_END

// The filing document of one advance return or of every case of a case list: one
// TransferHeader made from the first (primary) case and one Nutzdatenblock per case.
// The cases are not owned; they must stay valid until the last serialisation.
//
// The order of the virtual operations is part of the interface. Do not reorder.
class VukoXMLAnmst : public VukoXMLDokument {
public:
    // No case: a target for assignment; serialising it fails.
    VukoXMLAnmst();
    // VukoException 610301001 for a null case; the Vorgang check's exception for a refused Vorgang.
    VukoXMLAnmst(vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall, const std::string& vorgangText);
    // Every case of the list, in list order. VukoException 610301001 for an empty list, a
    // null entry or an entry that is not an advance return.
    VukoXMLAnmst(const vuko::data::SteuerfallListe& liste, const std::string& vorgangText);
    // A new document for the other's primary case alone and its Vorgang, with a fresh base
    // (own DOM document, default descriptors). VukoException 610301001 when the other has no case.
    VukoXMLAnmst(const VukoXMLAnmst& other);
    // Takes the other's primary case, case list and Vorgang; keeps the own base part.
    VukoXMLAnmst& operator=(const VukoXMLAnmst& other);
    ~VukoXMLAnmst() override;

    // Fills the root element of the own DOM document and returns it.
    xercesc::DOMElement* privateToDom() const override;
    virtual std::string getXmlVorgang() const;
    // The primary case; null in a default-constructed document.
    virtual vuko::data::anmst::VUkOAnmeldeSteuerFall* getAnmstNds() const;
    // Stores the Vorgang as checkXmlVorgang maps it; a refused Vorgang leaves the stored one.
    virtual void setXmlVorgang(const std::string& vorgangText);
    // A new, unattached DatenTeil with one Nutzdatenblock per case.
    virtual xercesc::DOMElement* createDatenteil() const;
    // The Nutzdaten element of one case.
    virtual xercesc::DOMElement* makeNutzdaten(vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall) const;
    // The DatenLieferant element, always from the primary case.
    virtual xercesc::DOMElement* makeDatenLieferant() const;
    // A fragment of the own DOM document holding the case's Steuerfall element.
    virtual xercesc::DOMDocumentFragment* makeSteuerfaelle(vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall) const;
    // The Anmeldungssteuern element of one case.
    virtual xercesc::DOMElement* makeAnmeldungssteuern(vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall) const;

private:
    std::string xmlVorgang;
    vuko::data::anmst::VUkOAnmeldeSteuerFall* anmstNds;
    std::vector<vuko::data::anmst::VUkOAnmeldeSteuerFall*> steuerfaelle;
};

#endif
