// The reading entry: encoding check, header reading, candidate list and reading run.

#include "vukoxml/VUkOXMLReaderAdapter.h"

#include <memory>

#include "platform/CurrentFailure.h"
#include "platform/EncodingPattern.h"
#include "readers/KopfFortsetzung.h"
#include "readers/leseKoepfe.h"
#include "readers/selection/ErklaerungsGestalt.h"
#include "readers/selection/LeseStatus.h"
#include "readers/selection/ParserVorrat.h"
#include "readers/selection/XMLReader.h"
#include "readers/selection/XMLReaderImpl.h"
#include "readers/selection/XMLReaderImplDatensatz.h"
#include "readers/selection/XMLReaderImplGeneric.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/getVerfahrenFromString.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/XmlModuleLogger.h"
#include "vukoxml/XmlUtils.h"

namespace vuko {
namespace xml {

namespace {

const int ERSTES_JAHR = 1998;
const int JAHRE_VORAUS = 5;

void protokoll(const std::string& text, int code) {
    vuko::logger::Logger* log = getXmlModuleLogger();
    if (log != nullptr) {
        log->protocol("VUkOXMLReaderAdapter", 99, text, code);
    }
}

// The taxonomy date that marks balance sheets of the older case kind.
const std::string& taxonomieBilanz50() {
    static const std::string datum("2011-09-14");
    return datum;
}

// The case kind the plug-in services are asked for, from the header's data kind.
Unterfallart unterfallartAusHeader(VukoXMLTransferheader& header) {
    const std::string& datenart = header.getDatenart();
    if (datenart == DATENART_BILANZ) {
        return header.getTaxonomieVersion() == taxonomieBilanz50() ? UNTERFALLART_BILANZ_5_0 : UNTERFALLART_BILANZ_5_1;
    }
    Unterfallart art;
    art.text = datenart;
    art.code = vuko::vukoutil::isNumeric(datenart) ? vuko::vukoutil::string2Int(datenart) : -99;
    return art;
}

}  // namespace

VUkOXMLReaderAdapter* VUkOXMLReaderAdapter::createAdapter(input_type_t typ, const std::string& text) {
    return new VUkOXMLReaderAdapter(typ, text);
}

VUkOXMLReaderAdapter::VUkOXMLReaderAdapter(input_type_t typ, const std::string& text)
    : schemapruefung(false),
      transferheader(),
      inputType(typ),
      xml(text),
      code(static_cast<vuko_fehlercode>(0)),
      kopfGrund(),
      status(0),
      readers(),
      gestaltUnklar(false),
      parser(),
      fortsetzung() {
    try {
        leseKopf();
    } catch (...) {
        // A failed allocation or platform exception: no header, and the code says so.
        transferheader.reset();
        fortsetzung.reset();
        code = vuko::vukoxml::currentFailureCode(VUKO_XML_FEHLER);
        vuko::vukoxml::reportQuietly([this] { kopfGrund = vuko::vukoxml::currentFailureText(); });
    }
    if (!transferheader) {
        vuko::vukoxml::reportQuietly([this] {
            if (kopfGrund.empty()) kopfGrund = VukoXMLReader::getLastErrors();
            VukoXMLReader::setLastErrors(kopfGrund);
        });
    }
}

void VUkOXMLReaderAdapter::leseKopf() {
    // A new document: no earlier reading's errors stand for it.
    VukoXMLReader::setLastErrors("");
    parser = parserFuerDokument();
    protokoll("Pr\374fe XML-Encoding", 99);  // Prüfe
    std::string meldung;
    const bool ok = vuko::vukoxml::checkLatin9Declared(xml, meldung);
    vuko_fehlercode ergebnis = ok ? static_cast<vuko_fehlercode>(0) : VUKO_IO_READER_FALSCHES_ENCODING;
    protokoll("XML-Encoding gepr\374ft!", ergebnis);  // geprüft
    if (!ok) {
        kopfGrund = meldung;
    }
    if (ok) {
        protokoll("Lese Transferheader und Nutzdatenheader", 99);
        VukoXMLTransferheader* gelesenerHeader = nullptr;
        VukoXMLNutzdatenHeader* nutzdatenheader = nullptr;
        // The encoding check found the declaration at the text's start. The walk stops after
        // the first payload header; the reader of the document may continue it from there.
        std::unique_ptr<KopfFortsetzung> weg(new KopfFortsetzung());
        ergebnis =
            leseKoepfe(xml, std::string::npos, &gelesenerHeader, &nutzdatenheader, true, parser, true, weg.get());
        std::unique_ptr<VukoXMLTransferheader> header(gelesenerHeader);
        std::unique_ptr<VukoXMLNutzdatenHeader> nutzdaten(nutzdatenheader);
        if (ergebnis == 0 && header && nutzdaten && weg->parser) {
            weg->transferheader = header.get();
            weg->nutzdatenheader = std::move(nutzdaten);
            fortsetzung = std::move(weg);
        }
        protokoll("Transferheader und Nutzdatenheader eingelesen.", ergebnis);
        transferheader.reset(header.release());
    }
    code = ergebnis;
}

VUkOXMLReaderAdapter::~VUkOXMLReaderAdapter() {
    readers.clear();
    fortsetzung.reset();
    transferheader.reset();
    parserZurueckgeben(parser);
}

vuko_fehlercode VUkOXMLReaderAdapter::leseTransferHeader(VukoXMLTransferheader*& out) {
    try {
        return gibTransferHeader(out);
    } catch (...) {
        // The copy could not be made: no header handed out.
        return vuko::vukoxml::currentFailureCode(VUKO_XML_FEHLER);
    }
}

vuko_fehlercode VUkOXMLReaderAdapter::gibTransferHeader(VukoXMLTransferheader*& out) {
    if (!transferheader) {
        // Never success without a header (after a plug-in run the kept code may be 0).
        return code != 0 ? code : VUKO_XML_FEHLERHAFTER_INHALT;
    }
    if (code != 0) {
        out = VukoXMLTransferheader::copyTransferHeader(transferheader.get());
        return code;
    }
    const std::string& versionClient = transferheader->getVersionClient();
    if (XmlUtils::checkBaseStringSType(versionClient)) {
        out = VukoXMLTransferheader::copyTransferHeader(transferheader.get());
        return static_cast<vuko_fehlercode>(0);
    }
    vuko::logger::Logger* log = getXmlModuleLogger();
    if (log != nullptr && log->isErrorEnabled()) {
        log->error("F\374r das XML Tag <VersionClient> wurde ein unerlaubter Wert ('" + versionClient +  // Für
                   "') angegeben.");
    }
    out = VukoXMLTransferheader::copyTransferHeader(transferheader.get());
    return VUKO_XML_FEHLERHAFTER_INHALT;
}

void VUkOXMLReaderAdapter::aktiviereSchemapruefung(bool an) { schemapruefung = an; }

int VUkOXMLReaderAdapter::leseDatensaetze(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) {
    return einlesen(liste, pruefergebnis);
}

void VUkOXMLReaderAdapter::uebernehmeHeader(VukoXMLTransferheader* header) {
    if (header != transferheader.get()) {
        transferheader.reset(header);
    }
}

void VUkOXMLReaderAdapter::leseVomAnfang() { fortsetzung.reset(); }

bool VUkOXMLReaderAdapter::kopfFortsetzbar() const { return fortsetzung != nullptr; }

int VUkOXMLReaderAdapter::einlesen(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) {
    if (!transferheader) {
        // Nothing to read without a header: the header reading's reason is the answer.
        if (code == 0) {
            code = VUKO_XML_FEHLER;
        }
        status = 1;
        vuko::vukoxml::reportQuietly([this] {
            VukoXMLReader::setLastErrors(kopfGrund.empty() ? "Es wurde kein Transferheader gelesen." : kopfGrund);
        });
        return 1;
    }
    try {
        return leseKandidaten(liste, pruefergebnis);
    } catch (...) {
        // A candidate's exception, a failed allocation: not readable, with the code and its text kept.
        code = vuko::vukoxml::currentFailureCode(VUKO_XML_FEHLER);
        status = 1;
        vuko::vukoxml::reportQuietly([] { VukoXMLReader::setLastErrors(vuko::vukoxml::currentFailureText()); });
        return 1;
    }
}

int VUkOXMLReaderAdapter::leseKandidaten(vuko::data::SteuerfallListe& liste, PruefErgebnis& pruefergebnis) {
    VukoXMLTransferheader* aktuell = transferheader.get();
    // The candidates run only with a header, and a header is only read from a text whose
    // whole screen for control characters found none: the readers need not screen it again.
    const bool steuerzeichenGeprueft = true;
    std::list<boost::shared_ptr<XMLReader>>& kandidaten = getReaders();
    // The header reading's walk serves this run only: the first built-in reader continues it,
    // a later one (or a later run) parses the document afresh.
    std::unique_ptr<KopfFortsetzung> weg(std::move(fortsetzung));
    for (const boost::shared_ptr<XMLReader>& kandidat : kandidaten) {
        if (aktuell != nullptr) {
            const std::string verfahren = vuko::getVerfahrenFromString(aktuell->getVerfahren());
            if (!kandidat->istZustaendig(verfahren)) {
                continue;
            }
        }
        kandidat->aktiviereSchemapruefung(schemapruefung);
        vuko_fehlercode r = static_cast<vuko_fehlercode>(0);
        try {
            r = kandidat->leseSteuerfaelle(xml, liste, aktuell, pruefergebnis, steuerzeichenGeprueft, weg.get());
        } catch (...) {
            // A header the candidate handed out before it failed is the adapter's now.
            uebernehmeHeader(aktuell);
            throw;
        }
        // Continued or not, the walk is over (and the header it points to may be gone now).
        weg.reset();
        code = r;
        uebernehmeHeader(aktuell);
        bool weiter = false;
        status = leseStatus(r, weiter);
        if (!weiter) {
            break;
        }
    }
    if (status == 1 && gestaltUnklar) {
        vuko::vukoxml::reportQuietly([] {
            VukoXMLReader::lastErrors() +=
                "\nDie Gestalt der Einkommensteuererklaerung ist am Inhalt nicht zu erkennen: INPUT_TYPE_NDS oder "
                "INPUT_TYPE_MDS angeben.";
        });
    }
    return status;
}

std::list<boost::shared_ptr<XMLReader>>& VUkOXMLReaderAdapter::getReaders() {
    readers.clear();
    gestaltUnklar = false;
    if (!transferheader) {
        return readers;
    }
    const Unterfallart unterfallart = unterfallartAusHeader(*transferheader);
    const int jahr = vuko::util::date::VukoDate().getDate().getYear() + JAHRE_VORAUS;
    for (int y = jahr; y >= ERSTES_JAHR; --y) {
        const Veranlagungszeitraum zeitraum(y, "YYYY");
        // Most years have no service: only a service found is put under shared ownership.
        std::unique_ptr<vuko::service::VUkODatensatzReaderService> gefunden(
            vuko::service::getDatensatzReaderService(unterfallart, zeitraum));
        if (gefunden) {
            boost::shared_ptr<vuko::service::VUkODatensatzReaderService> service(gefunden.release());
            readers.push_back(boost::shared_ptr<XMLReader>(
                new XMLReaderImpl<vuko::service::DatensatzReaderService>(service, unterfallart, transferheader)));
        }
    }
    if (!readers.empty()) {
        return readers;
    }
    const std::string& verfahren = transferheader->getVerfahren();
    if (verfahren == VERFAHREN_MORVEX_ERKLAERUNG) {
        // Without the caller's word the payload decides which dialect is read first.
        bool ndsZuerst = inputType == INPUT_TYPE_NDS;
        if (inputType == INPUT_TYPE_UNBEKANNT) {
            // The layout test walks the parser from the document's start: the header reading's
            // walk is gone then.
            fortsetzung.reset();
            const ErklaerungsGestalt gestalt = erklaerungsGestalt(xml, parser);
            ndsZuerst = gestalt == ErklaerungsGestalt::NDS;
            gestaltUnklar = gestalt == ErklaerungsGestalt::UNKLAR;
        }
        if (ndsZuerst) {
            readers.push_back(boost::shared_ptr<XMLReader>(
                new XMLReaderImpl<vuko::xml::EstNdsXmlReader>(VERFAHREN_MORVEX_ERKLAERUNG, parser)));
        }
        readers.push_back(boost::shared_ptr<XMLReader>(
            new XMLReaderImpl<vuko::xml::EstXmlReader>(VERFAHREN_MORVEX_ERKLAERUNG, parser)));
    } else if (verfahren == VERFAHREN_MORVEX_ANMELDUNG) {
        readers.push_back(boost::shared_ptr<XMLReader>(
            new XMLReaderImpl<vuko::xml::reader::VukoAmnstXmlReader>(VERFAHREN_MORVEX_ANMELDUNG, parser)));
    } else {
        readers.push_back(boost::shared_ptr<XMLReader>(new XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>()));
    }
    return readers;
}

}  // namespace xml
}  // namespace vuko
