#include "envelope/KopfWerte.h"

#include <algorithm>
#include <iterator>

#include "platform/XmlZeichen.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"

namespace vuko {
namespace xml {
namespace envelope {

namespace {

[[noreturn]] void verweigere(const std::string& wert, const std::string& ort, const std::string& erwartet) {
    throw ::VukoException(
        "Der Wert '" + wert + "' ist in " + ort + " nicht zul\344ssig, erwartet: " + erwartet + ".",  // zulässig
        VUKO_XML_FEHLER);
}

bool nurZiffern(const std::string& wert) {
    return std::all_of(wert.begin(), wert.end(), [](char c) { return c >= '0' && c <= '9'; });
}

template <std::size_t N>
void pruefeListe(const char* const (&erlaubt)[N], const std::string& wert, const std::string& ort,
                 const std::string& erwartet) {
    if (std::find(std::begin(erlaubt), std::end(erlaubt), wert) == std::end(erlaubt)) {
        verweigere(wert, ort, erwartet);
    }
}

}  // namespace

void pruefeTestmerker(const std::string& wert, const std::string& ort) {
    static const char* const erlaubt[] = {"0",         "000000000", "010000000", "080000000", "100000000", "160000000",
                                          "220000000", "370000000", "700000000", "700000001", "700000002", "700000003",
                                          "700000004", "700000005", "700000006", "700000007", "700000008", "700000009",
                                          "700000010", "700000100", "700000200", "700000300", "700000400", "700001000",
                                          "700010000", "700100000", "701000000", "710000000", "800000000", "900000000"};
    pruefeListe(erlaubt, wert, ort, "ein Testmerker der Kopfschemata");
}

void pruefeZiffern(const std::string& wert, std::size_t anzahl, const std::string& ort) {
    if (wert.size() != anzahl || !nurZiffern(wert)) {
        verweigere(wert, ort, std::to_string(anzahl) + " Ziffern");
    }
}

void pruefeLaenge(const std::string& kodierung, const std::string& wert, std::size_t minimum, std::size_t maximum,
                  const std::string& ort) {
    bool bekannt = true;
    const std::string utf8 = vuko::vukoxml::eingabeAlsUtf8(kodierung, wert, ort, bekannt);
    // Characters are counted in UTF-8 as the bytes that do not continue a sequence.
    const std::size_t zeichen =
        bekannt ? static_cast<std::size_t>(std::count_if(
                      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }))
                : wert.size();
    if (zeichen < minimum || zeichen > maximum) {
        verweigere(wert, ort,
                   minimum == 0 ? "h\366chstens " + std::to_string(maximum) + " Zeichen"  // höchstens
                                : std::to_string(minimum) + " bis " + std::to_string(maximum) + " Zeichen");
    }
}

void pruefeEmpfaenger(const std::string& wert, bool mitFinanzamt, const std::string& ort) {
    static const char* const laender[] = {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL", "SN",
                                          "ST", "SH", "TH", "CS", "BF", "BZ", "DS", "KB", "RV", "TS", "ZA", "ZF", "ZS"};
    if (mitFinanzamt && wert.size() == 4 && nurZiffern(wert) &&
        std::string("23459").find(wert[0]) != std::string::npos) {
        return;
    }
    pruefeListe(
        laender, wert, ort,
        mitFinanzamt ? "ein Bundesland oder eine Finanzamtsnummer mit 2, 3, 4, 5 oder 9 vorn" : "ein Bundesland");
}

void pruefeKopf(const VukoXMLTransferheader& kopf) {
    const std::string& kodierung = kopf.getInputEncoding();
    // Version 8 writes a ticket of 19 characters, the recipient when there is one and the
    // data size; version 7 neither (and a fixed size).
    const bool version8 = kopf.getVersion() == 8;
    if (version8 && kopf.getTransferTicket().size() == 19) {
        pruefeZiffern(kopf.getTransferTicket(), 19, "Element TransferHeader/TransferTicket");
    }
    const std::string& merker = kopf.getTestmerker();
    // An empty or blank test marker, or none set, is left out.
    if (merker != VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT() &&
        merker.find_first_not_of(" \t\r\n") != std::string::npos) {
        pruefeTestmerker(merker, "Element TransferHeader/Testmerker");
    }
    if (version8 && !kopf.getEmpfaenger().empty()) {
        pruefeEmpfaenger(kopf.getEmpfaenger(), false, "Element TransferHeader/Empfaenger/Ziel");
    }
    pruefeZiffern(kopf.getHerstellerId(), 5, "Element TransferHeader/HerstellerID");
    pruefeLaenge(kodierung, kopf.getDatenlieferant(), 1, 256, "Element TransferHeader/DatenLieferant");
    if (version8) {
        pruefePositiv(kopf.getDatenteilgroesse(), "Element TransferHeader/Datei/DatenGroesse");
    }
    if (kopf.getVersionClient() != vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN) {
        pruefeLaenge(kodierung, kopf.getVersionClient(), 0, 42, "Element TransferHeader/VersionClient");
    }
}

void pruefeKopf(const VukoXMLNutzdatenHeader& kopf) {
    const std::string& kodierung = kopf.getInputEncoding();
    pruefeLaenge(kodierung, kopf.getTicket(), 1, 32, "Element NutzdatenHeader/NutzdatenTicket");
    pruefeEmpfaenger(kopf.getEmpfaenger().wert, true, "Element NutzdatenHeader/Empfaenger");
    pruefeLaenge(kodierung, kopf.getHersteller().produktName, 0, 50, "Element NutzdatenHeader/Hersteller/ProduktName");
    pruefeLaenge(kodierung, kopf.getHersteller().produktVersion, 0, 50,
                 "Element NutzdatenHeader/Hersteller/ProduktVersion");
    pruefeLaenge(kodierung, kopf.getDatenlieferant(), 1, 256, "Element NutzdatenHeader/DatenLieferant");
}

void pruefePositiv(long wert, const std::string& ort) {
    if (wert <= 0) {
        verweigere(std::to_string(wert), ort, "eine Zahl \374ber 0");  // über
    }
}

}  // namespace envelope
}  // namespace xml
}  // namespace vuko
