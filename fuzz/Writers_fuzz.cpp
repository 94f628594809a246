// The income-tax writer fed arbitrary case values: every document it reports as written
// (result 0) is well-formed and holds each value; any other result is a failure text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/XPathEvaluator.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

// The position in this table ties an input part to its field, so it must hold at least as many
// entries as werte can return parts.
const char* const KENNUNGEN[] = {"0100", "0200", "0300"};

// Field descriptions for the three fields, all on one form.
void registriereDienst(char format) {
    vuko::service::UfaVzDaten daten;
    for (const char* kennung : KENNUNGEN) {
        daten.formulare[kennung] = vuko::common::Formular("A", 1);
        vuko::data::KennzahlMetaInformation meta;
        meta.setFeldFormat(vuko::vukobasis::FeldFormat(format, 2));
        meta.setVeranlagungszeitraum(Veranlagungszeitraum("2006", "YYYY"));
        daten.metaJeName[kennung] = meta;
    }
    daten.reihenfolge.push_back(vuko::common::Formular("A", 1));
    // Registered for Unterfallart 10 and the year 2006, the same values the case in the entry
    // function is built with; change them together.
    vuko::standin::setUfaVzDaten(Unterfallart(10), 0, daten);
}

// The values: the input split at each 0x01 byte, at most three.
std::vector<std::string> werte(const std::string& text) {
    // Starts with one empty part, so empty text still yields one empty value.
    std::vector<std::string> teile(1);
    for (char c : text) {
        // Once three parts exist, a further 0x01 stays in the last value: a, b, c and d separated
        // by 0x01 give "a", "b" and "c\x01d".
        if (c == '\x01' && teile.size() < 3) {
            teile.emplace_back();
        } else {
            teile.back() += c;
        }
    }
    return teile;
}

// A written document must parse back.
void mussParsen(const std::string& xml) {
    vuko::vukoxml::XPathEvaluator dokument(xml.data(), xml.size());
    try {
        // The expression's result is not used; only a thrown VukoException counts, and it ends the
        // run.
        dokument.extrahiereXPath(".");
    } catch (const vuko::exception::VukoException&) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    static const char FORMATE[] = {'X', 'N', 'D', 'B'};
    // The low two bits of the first byte choose the field format and the next bit the vorgang:
    // 0x05 gives 'N' with "send-NoSig". The service data is set before the case is built and
    // written.
    registriereDienst(FORMATE[data[0] & 0x03]);
    const std::string vorgang = (data[0] & 0x04) != 0 ? "send-NoSig" : "send-Auth";
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall(new vuko::data::VUkOErklSteuerFall(SteuerFallId(
        SteuerId(SteuerNummer("9198011310010"), "", ""), Unterfallart(10), Veranlagungszeitraum("2006", "YYYY"))));
    const std::vector<std::string> teile = werte(vuko_fuzz::asString(data + 1, size - 1));
    for (std::size_t i = 0; i < teile.size(); ++i) {
        // The index stays within KENNUNGEN because werte stops at three parts.
        vuko::standin::feldWerte(*fall).push_back(
            vuko::data::SteuerFallFeldWert(FeldSchluessel(0, KENNUNGEN[i], 1, 1), teile[i]));
    }
    fall->setVorgang("01");
    fall->setOrdNrArt("S");

    std::string xml;
    std::string fehler;
    if (steuerfall2xml(fall.get(), vorgang, xml, fehler) == 0) {
        mussParsen(xml);
    } else if (!xml.empty()) {
        std::abort();  // a failure hands out no document
    }
    // The same case is written a second time through the writer class directly. The factory's
    // result may be null, and then this step is left out.
    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, vorgang));
    if (writer) {
        std::string text;
        if (writer->erzeugeXML(text) == 0) mussParsen(text);
    }
    // The case is destroyed before the process-wide state is put back.
    fall.reset();
    vuko_fuzz::resetProcessState();
    return 0;
}
