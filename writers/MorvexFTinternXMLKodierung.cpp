// The two encoded file elements of the internal file-transfer document.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "vukoutil/BaseEncode.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"
#include "writers/MorvexFTinternXML.h"

namespace vuko {
namespace vukoxml {

namespace {

// The line length the Base64 strategy asks its encoder for.
const int BASE64_ZEILENLAENGE = 64;

// Collects the encoder's output directly as XML characters, so that the encoded text of a
// large file is held once as bytes-turned-characters instead of as a string and again as its
// converted copy. The transfer encodings write ASCII text, which maps one to one.
class XMLChPuffer : public std::streambuf {
public:
    explicit XMLChPuffer(std::size_t erwarteteLaenge) {
        if (erwarteteLaenge > 0) {
            text.reserve(erwarteteLaenge + 1);
        }
    }

    // The text, zero-terminated; null when nothing was written.
    const XMLCh* inhalt() const { return text.empty() ? nullptr : text.c_str(); }
    std::size_t laenge() const { return text.size(); }

protected:
    int_type overflow(int_type zeichen) override {
        if (!traits_type::eq_int_type(zeichen, traits_type::eof())) {
            text.push_back(static_cast<XMLCh>(static_cast<unsigned char>(traits_type::to_char_type(zeichen))));
        }
        return traits_type::not_eof(zeichen);
    }

    std::streamsize xsputn(const char* zeichen, std::streamsize anzahl) override {
        const std::size_t alt = text.size();
        text.resize(alt + static_cast<std::size_t>(anzahl));
        for (std::streamsize i = 0; i < anzahl; ++i) {
            text[alt + static_cast<std::size_t>(i)] = static_cast<XMLCh>(static_cast<unsigned char>(zeichen[i]));
        }
        return anzahl;
    }

private:
    std::basic_string<XMLCh> text;
};

// Reads through another stream buffer and counts the bytes it hands on; a failure of the
// buffer below reaches the reading stream as before.
class ZaehlenderPuffer : public std::streambuf {
public:
    explicit ZaehlenderPuffer(std::streambuf* quelleWert) : quelle(quelleWert), puffer(64 * 1024), gelesen(0) {}
    std::uint64_t anzahl() const { return gelesen; }

protected:
    int_type underflow() override {
        const std::streamsize n = quelle->sgetn(puffer.data(), static_cast<std::streamsize>(puffer.size()));
        if (n <= 0) {
            return traits_type::eof();
        }
        gelesen += static_cast<std::uint64_t>(n);
        setg(puffer.data(), puffer.data(), puffer.data() + n);
        return traits_type::to_int_type(puffer[0]);
    }

private:
    std::streambuf* quelle;
    std::vector<char> puffer;
    std::uint64_t gelesen;
};

// Appends what is written to a string.
class AnhaengenderPuffer : public std::streambuf {
public:
    explicit AnhaengenderPuffer(std::string& zielText) : ziel(zielText) {}

protected:
    int_type overflow(int_type zeichen) override {
        if (!traits_type::eq_int_type(zeichen, traits_type::eof())) {
            ziel.push_back(traits_type::to_char_type(zeichen));
        }
        return traits_type::not_eof(zeichen);
    }
    std::streamsize xsputn(const char* zeichen, std::streamsize anzahl) override {
        ziel.append(zeichen, static_cast<std::size_t>(anzahl));
        return anzahl;
    }

private:
    std::string& ziel;
};

// The text that stands in NDatei for the data file's encoding until it is written; it
// consists of characters every serialisation writes unchanged.
const char* const NDATEI_PLATZHALTER_TEXT = "VUKO-NDATEI-PLATZHALTER";
const XMLCh NDATEI_PLATZHALTER[] = u"VUKO-NDATEI-PLATZHALTER";

// The strategy of an encoding id; an id without one has no name to write and nothing to
// encode with.
std::unique_ptr<KodierungsStrategy> waehleStrategie(KodierungsStrategy::ID kodierung, const std::string& elementName) {
    std::unique_ptr<KodierungsStrategy> strategie(KodierungsStrategy::selectByID(kodierung));
    if (!strategie) {
        throw ::VukoException("Keine Kodierung mit der Kennung " +
                                  vuko::vukoutil::int2String(static_cast<int>(kodierung)) + " vorhanden! Element " +
                                  elementName + " konnte nicht erzeugt werden!",
                              VUKO_XML_FEHLER);
    }
    return strategie;
}

// Encodes the whole input into the output; the strategy's code when it fails.
void kodiere(KodierungsStrategy& strategie, std::istream& input, std::ostream& output, const std::string& elementName) {
    const int ergebnis = strategie.encode(input, output);
    if (ergebnis != 0) {
        throw vuko::exception::VukoException(static_cast<vuko_fehlercode>(ergebnis),
                                             "Daten f\374r Element " + elementName + " konnten nicht " +  // für
                                                 strategie.getName() + " kodiert werden!");
    }
}

// Room for the encoding of laenge bytes: the Base64 strategy writes at most this much.
std::size_t erwarteteKodierteLaenge(KodierungsStrategy::ID kodierung, std::size_t laenge) {
    if (kodierung != KodierungsStrategy::BASE64 || laenge == 0) {
        return 0;
    }
    return vuko::vukoutil::BaseEncode::Base64EncodedLength(laenge, BASE64_ZEILENLAENGE);
}

// The size of a regular file, 0 when it is unknown (a device, a directory, an error).
std::size_t dateiGroesse(const std::string& pfad) {
    std::error_code fehler;
    if (!std::filesystem::is_regular_file(pfad, fehler) || fehler) {
        return 0;
    }
    const std::uintmax_t groesse = std::filesystem::file_size(pfad, fehler);
    return fehler ? 0 : static_cast<std::size_t>(groesse);
}

}  // namespace

xercesc::DOMElement* MorvexFTinternXML::erzeugeEncodedElement(const std::string& elementName,
                                                              KodierungsStrategy::ID kodierung,
                                                              std::istream& input) const {
    return erzeugeEncodedElement(elementName, kodierung, input, 0);
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeEncodedElement(const std::string& elementName,
                                                              KodierungsStrategy::ID kodierung, std::istream& input,
                                                              std::size_t eingabeLaenge) const {
    const std::unique_ptr<KodierungsStrategy> strategie = waehleStrategie(kodierung, elementName);
    xercesc::DOMElement* element = erzeugeKodiertesElement(elementName, *strategie);
    XMLChPuffer puffer(erwarteteKodierteLaenge(kodierung, eingabeLaenge));
    std::ostream ausgabe(&puffer);
    kodiere(*strategie, input, ausgabe, elementName);
    element->setTextContent(puffer.inhalt());
    debug("Erzeugung abgeschlossen!");
    return element;
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeKodiertesElement(const std::string& elementName,
                                                                const KodierungsStrategy& strategie) const {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("Erzeuge kodiertes Element ->" + elementName + "<- Encoding: " + strategie.getName());
    }
    xercesc::DOMElement* element = createElement(elementName, getDocument());
    addAttributeToElement("kodierung", strategie.getName(), element, getDocument());
    return element;
}

std::string MorvexFTinternXML::toXmlString() const {
    // The encodings write their alphabet unchanged into these output encodings; any other
    // one takes the text of the data file through the serialiser.
    const std::string& ausgabe = getOutputEncoding();
    if (vuko::vukoutil::compareIgnoreCase(ausgabe, "ISO-8859-15") != 0 &&
        vuko::vukoutil::compareIgnoreCase(ausgabe, "UTF-8") != 0) {
        return VukoXMLDokument::toXmlString();
    }
    // The tree gets a marker in NDatei, and the data file's text is encoded straight into the
    // document text at the marker's place: a large file never goes through the serialiser
    // character by character, nor is its text held more than once.
    struct Aufschub {
        const MorvexFTinternXML& dokument;
        explicit Aufschub(const MorvexFTinternXML& d) : dokument(d) { dokument.ndateiAufschieben = true; }
        ~Aufschub() {
            dokument.ndateiAufschieben = false;
            dokument.ndateiDatei.reset();
        }
    } aufschub(*this);
    std::string rahmen = VukoXMLDokument::toXmlString();
    if (!ndateiDatei) {
        return rahmen;
    }
    // NDatei holds the last text of the document, so its marker is the last one.
    const std::size_t stelle = rahmen.rfind(NDATEI_PLATZHALTER_TEXT);
    if (stelle == std::string::npos) {
        throw vuko::exception::VukoException(
            VUKO_ALLGEMEINER_FEHLER,
            "Daten f\374r Element NDatei konnten nicht eingef\374gt werden!");  // für, eingefügt
    }
    const std::unique_ptr<KodierungsStrategy> strategie = waehleStrategie(datenKodierung, "NDatei");
    std::string text;
    text.reserve(
        rahmen.size() +
        erwarteteKodierteLaenge(datenKodierung, static_cast<std::size_t>(beschreibungsDatei.getDatenDateiLaenge())));
    text.append(rahmen, 0, stelle);
    {
        ZaehlenderPuffer zaehler(ndateiDatei->rdbuf());
        std::istream eingabe(&zaehler);
        AnhaengenderPuffer anhaengen(text);
        std::ostream ziel(&anhaengen);
        kodiere(*strategie, eingabe, ziel, "NDatei");
        pruefeGelesen(zaehler.anzahl());
    }
    text.append(rahmen, stelle + std::strlen(NDATEI_PLATZHALTER_TEXT), std::string::npos);
    return text;
}

std::string MorvexFTinternXML::erzeugeBeschreibungsInformationen() const {
    debug("Erzeuge Beschreibungsdatei");
    std::ostringstream text;
    beschreibungsDatei.schreibe(text);
    return text.str();
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeBDateiElement() const {
    debug("Erzeuge BDatei Element");
    const std::string beschreibung = erzeugeBeschreibungsInformationen();
    std::istringstream eingabe(beschreibung);
    debug("BDatei Element erzeugt");
    return erzeugeEncodedElement("BDatei", datenKodierung, eingabe, beschreibung.size());
}

xercesc::DOMElement* MorvexFTinternXML::erzeugeNDateiElement() const {
    debug("Erzeuge NDatei Element");
    // Byte mode: the file's bytes travel unchanged, CR and LF included.
    std::unique_ptr<std::ifstream> datei(new std::ifstream(dataFilePath.c_str(), std::ios::in | std::ios::binary));
    if (!datei->good()) {
        throw vuko::exception::VukoException(
            VUKO_XML_DATEI_NICHT_GEOEFFNET,
            "Datei " + dataFilePath + " konnte nicht ge\366ffnet werden!");  // geöffnet
    }
    debug("NDatei Element erzeugt");
    if (ndateiAufschieben && beschreibungsDatei.getDatenDateiLaenge() > 0) {
        // toXmlString encodes the open file into the document text at the marker.
        const std::unique_ptr<KodierungsStrategy> strategie = waehleStrategie(datenKodierung, "NDatei");
        xercesc::DOMElement* element = erzeugeKodiertesElement("NDatei", *strategie);
        element->setTextContent(NDATEI_PLATZHALTER);
        ndateiDatei = std::move(datei);
        debug("Erzeugung abgeschlossen!");
        return element;
    }
    ZaehlenderPuffer zaehler(datei->rdbuf());
    std::istream eingabe(&zaehler);
    xercesc::DOMElement* element = erzeugeEncodedElement("NDatei", datenKodierung, eingabe, dateiGroesse(dataFilePath));
    pruefeGelesen(zaehler.anzahl());
    return element;
}

void MorvexFTinternXML::pruefeGelesen(std::uint64_t gelesen) const {
    // The description file states the length it found when the document was made.
    const long angegeben = beschreibungsDatei.getDatenDateiLaenge();
    if (angegeben < 0 || gelesen != static_cast<std::uint64_t>(angegeben)) {
        throw vuko::exception::VukoException(
            VUKO_ALLGEMEINER_FEHLER,
            "Datei " + dataFilePath + " hat " + std::to_string(gelesen) + " statt " + std::to_string(angegeben) +
                " Bytes: sie wurde seit der Erstellung des Dokuments ver\344ndert!");  // verändert
    }
}

}  // namespace vukoxml
}  // namespace vuko
