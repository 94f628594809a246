// One Anmeldungssteuern element of an advance return: attributes, data supplier, creation
// date and the case section; the test marker from the transfer header.

#include <string>

#include "readers/anmst/AnmstReaderKonstanten.h"
#include "readers/anmst/VukoAnmstXmlReaderImpl.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/FormaleChecksAnmst.h"
#include "vukoxml/VukoParserElementData.h"

using namespace vuko::xml::anmstkonstanten;

namespace vuko {
namespace xml {
namespace reader {

// The two headers are not used as parameters. The parser only moves forward, so attributes,
// supplier, date and case section are read in document order, and what belongs on the case waits
// in elementWerte or lieferant until the case exists.
vuko_fehlercode VukoAnmstXmlReaderImpl::readAnmeldungssteuern(const VukoXMLTransferheader&,
                                                              const VukoXMLNutzdatenHeader&) {
    // Every case starts without values. The entries stay for the next case, which has the same
    // keys: an empty entry reads like a missing one, and no node or key is made again.
    for (auto& eintrag : elementWerte) eintrag.second.clear();
    const std::string name = getCurrentElementName();
    if (name != ANMELDUNGSSTEUERN) {
        anmstError([&] {
            return "Im Nutzdatenteil wurde Das Element " + ANMELDUNGSSTEUERN + " erwartet, aber " + name + " gefunden!";
        });
        return VUKO_XML_FEHLERHAFTER_INHALT;
    }
    {
        // Taken before the next parse step, because daten describes the element read last; the
        // braces keep the reference from being used after that.
        const VukoParserElementData& daten = parser->getLastElementData();
        elementWerte[ANMELDUNGSSTEUERN_VERSION] = daten.getAttribute(VERSION);
        elementWerte[ANMELDUNGSSTEUERN_ART] = daten.getAttribute(ART);
    }

    moreToRead = parseToElement(DATENLIEFERANT, ANMELDUNGSSTEUERN);
    if (!moreToRead) return VUKO_XML_FEHLERHAFTER_INHALT;

    boost::shared_ptr<DatenLieferant> lieferant;
    const vuko_fehlercode lieferantRc = readDatenlieferant(lieferant);
    if (lieferantRc != 0) return lieferantRc;

    // Only stored here. Whether the text is a usable date is decided further down, when there is a
    // case to set it on.
    elementWerte[ERSTELLUNGSDATUM] = getElementString(ERSTELLUNGSDATUM, ANMELDUNGSSTEUERN);

    moreToRead = parseToElement(STEUERFALL, ANMELDUNGSSTEUERN);
    if (!moreToRead) return VUKO_XML_FEHLERHAFTER_INHALT;

    if (parser->hasNewElement() && getCurrentElementName() == STEUERFALL) {
        const vuko_fehlercode abschnittRc = readSteuerfallAbschnitt();
        if (abschnittRc != 0) return abschnittRc;
    }
    if (steuerfall == nullptr) return VUKO_XML_FEHLERHAFTER_INHALT;

    // The result is held to the end and the steps below do not change it. Formal findings they add
    // show up only in the counter, which readNutzdatenBloecke reads to turn a 0 into
    // VUKO_IO_READER_FORMALE_FEHLER.
    const vuko_fehlercode ergebnis = checkSteuerfall();

    // The keys of the fixed fields, made once.
    static const FeldSchluessel MDS_TYP_VERSION(0, "MDS_TYP_VERSION", 1, 1);
    static const FeldSchluessel MDS_TYP(0, "MDS_TYP", 1, 1);
    static const FeldSchluessel TELEFON_FELD(0, "DATENLIEFERANT_TELEFON", 1, 1);
    static const FeldSchluessel EMAIL_FELD(0, "DATENLIEFERANT_EMAIL", 1, 1);
    static const FeldSchluessel ERSTELLUNGS_DATUM(0, "ERSTELLUNGS_DATUM", 1, 1);
    steuerfall->setFeldWert(MDS_TYP_VERSION, elementWert(ANMELDUNGSSTEUERN_VERSION), 0);
    steuerfall->setFeldWert(MDS_TYP, "XML", 0);

    // A supplier with findings is not set on the case, but its findings stay counted. Telephone
    // and e-mail below are set either way, if not empty.
    if (checkDatenlieferant(*lieferant) == 0) {
        steuerfall->setDatenLieferant(*lieferant);
    }
    // Telephone and e-mail also as fields: that is where a writer of the case takes them from.
    if (!lieferant->getTelefon().empty()) {
        steuerfall->setFeldWert(TELEFON_FELD, lieferant->getTelefon(), 0);
    }
    if (!lieferant->getEmail().empty()) {
        steuerfall->setFeldWert(EMAIL_FELD, lieferant->getEmail(), 0);
    }

    const std::string& datum = elementWert(ERSTELLUNGSDATUM);
    vuko::util::date::VukoDate zeitpunkt;
    // The time stamp needs a time part, so midnight is added: "20240131" becomes "20240131000000".
    // The length is tested first, so that a shorter or longer text cannot turn into a different
    // time stamp; a missing date is empty and fails here too.
    if (datum.size() == 8 && vuko::util::date::parseTimeStamp(datum + "000000", zeitpunkt)) {
        steuerfall->setErstellungsZeitpunkt(zeitpunkt);
    } else {
        reportError("Erstelldatum(" + datum + ") im falschen Format oder nicht gesetzt.");
    }
    // The text is stored as read, even when it was reported as unusable above.
    steuerfall->setFeldWert(ERSTELLUNGS_DATUM, datum, 0);
    return ergebnis;
}

// Expects the parser to stand on the opening DatenLieferant and looks at that position before it
// moves on. An unknown element is reported and the loop goes on; if an element such as Name comes
// twice, the later text wins.
vuko_fehlercode VukoAnmstXmlReaderImpl::readDatenlieferant(boost::shared_ptr<DatenLieferant>& out) {
    std::string name, strasse, plz, ort, telefon, email;
    vuko_fehlercode ergebnis = static_cast<vuko_fehlercode>(0);
    for (;;) {
        if (parser->hasNewElement()) {
            const std::string element = getCurrentElementName();
            if (element == NAME) {
                name = leseGefundenesElement(element);
            } else if (element == STRASSE) {
                strasse = leseGefundenesElement(element);
            } else if (element == PLZ) {
                plz = leseGefundenesElement(element);
            } else if (element == ORT) {
                ort = leseGefundenesElement(element);
            } else if (element == TELEFON) {
                telefon = leseGefundenesElement(element);
            } else if (element == EMAIL) {
                email = leseGefundenesElement(element);
            } else if (element != DATENLIEFERANT) {
                reportError("Unerwartetes Element: " + element);
            }
        }
        // Tested before the next step, so that an element that opened and closed in one step ends
        // the loop at once instead of running into what follows it.
        if (parser->elementWasClosed() && parser->getNameofClosedElement() == DATENLIEFERANT) {
            break;
        }
        moreToRead = parseNext();
        if (!moreToRead) {
            reportError("Unerwartetes Fileende beim lesen eines '" + DATENLIEFERANT + "' Elementes. ");
            ergebnis = VUKO_XML_FEHLERHAFTER_INHALT;
            break;
        }
    }
    // Made even after an early end of the text, with whatever was read by then; the caller must
    // look at the return code first.
    boost::shared_ptr<DatenLieferant> neu(new DatenLieferant(name, strasse, plz, ort));
    neu->setEmail(email);
    neu->setTelefon(telefon);
    out = neu;
    return ergebnis;
}

vuko_fehlercode VukoAnmstXmlReaderImpl::checkDatenlieferant(const DatenLieferant& lieferant) {
    // The counter runs on over the blocks of a document, so only its growth tells about this
    // supplier: from 3 to 5 is a failure, 3 staying 3 is a pass. A test against 0 would blame the
    // supplier for earlier findings.
    const int vorher = getFormaleFehler();
    vuko::io::checks::anmst::FormaleChecksAnmst& checks = pruefungen();
    // The checks return true for a good value, hence the negation. None of them stops the others,
    // so two empty texts count as two findings. Telephone and e-mail may be empty.
    addFormalenFehler(!checks.eingabeIstNichtLeer(lieferant.getName(), 21, ""));
    addFormalenFehler(!checks.eingabeIstNichtLeer(lieferant.getStrasse(), 67, ""));
    addFormalenFehler(!checks.eingabeIstNichtLeer(lieferant.getPlz(), 69, ""));
    addFormalenFehler(!checks.eingabeIstNichtLeer(lieferant.getOrt(), 68, ""));
    // The supplier's texts are no fields of the case: their control bytes are looked for here.
    // The element names, made once.
    static const std::string NAMEN[] = {"DatenLieferant/Name", "DatenLieferant/Strasse", "DatenLieferant/PLZ",
                                        "DatenLieferant/Ort",  "DatenLieferant/Telefon", "DatenLieferant/Email"};
    // Not static like NAMEN, because the pointers lead into this call's supplier. The order must
    // match NAMEN, or a finding is reported under the wrong element.
    const std::string* const texte[] = {&lieferant.getName(), &lieferant.getStrasse(), &lieferant.getPlz(),
                                        &lieferant.getOrt(),  &lieferant.getTelefon(), &lieferant.getEmail()};
    // The bound comes from NAMEN alone, so a name added there needs its text in texte, or the loop
    // reads past the end.
    for (std::size_t i = 0; i < sizeof NAMEN / sizeof NAMEN[0]; ++i) {
        addFormalenFehler(!checks.enthaeltSteuerzeichen(*texte[i], NAMEN[i], NAMEN[i]));
    }
    return getFormaleFehler() > vorher ? VUKO_IO_READER_FORMALE_FEHLER : static_cast<vuko_fehlercode>(0);
}

// Copies the test marker from the transfer header to the case. If the header has none set, the
// case keeps its own value; without a header or a case nothing happens, and the result is 0 in
// each of these situations.
vuko_fehlercode VukoAnmstXmlReaderImpl::checkHeaders() {
    if (transferheader && steuerfall != nullptr &&
        transferheader->getTestmerker() != VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT()) {
        steuerfall->setTestmerker(transferheader->getTestmerker());
    }
    return static_cast<vuko_fehlercode>(0);
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
