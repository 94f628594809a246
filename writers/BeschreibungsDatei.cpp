#include "writers/BeschreibungsDatei.h"

#include <cstring>

#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukobasis/Bundesland.h"
#include "vukobasis/Echtfall.h"
#include "vukobasis/SecurityProvider.h"
#include "vukoutil/Einstellungen.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"
#include "writers/DatensatzFeld.h"

namespace vuko {
namespace vukoxml {
namespace morvexftintern {

namespace {

using vuko::vukoutil::formatLeft;
using vuko::vukoutil::formatNumeric;

// The text of the legacy record field at 0-based position pos.
std::string feld(const MorvexDatensatzV07& satz, std::size_t pos, std::size_t breite) {
    return datensatzFeld(satz, pos, breite);
}

// The same brought back to the field's width with blanks, where fields are joined into one
// text: a zero byte ends its own field and leaves the fields behind it where they stand.
std::string breitesFeld(const MorvexDatensatzV07& satz, std::size_t pos, std::size_t breite) {
    return formatLeft(feld(satz, pos, breite), static_cast<int>(breite), " ");
}

// A bounded copy of exactly breite characters: the value is cut to the width, and a shorter
// value, or one that holds a zero byte, leaves the rest of the field as zero bytes.
void kopiere(char* ziel, std::size_t pos, std::size_t breite, const std::string& wert) {
    std::size_t i = 0;
    for (; i < breite && i < wert.size() && wert[i] != '\0'; ++i) {
        ziel[pos + i] = wert[i];
    }
    // No terminator is written behind the field, so the neighbouring field stays intact. With
    // breite 5 the value "AB" gives two letters and three zero bytes; callers that need blanks
    // instead pad the value with formatLeft first.
    for (; i < breite; ++i) {
        ziel[pos + i] = '\0';
    }
}

std::string blanks(std::size_t anzahl) { return std::string(anzahl, ' '); }

// Number conversions of record 100100: a text that cannot be converted counts as ausserhalb.
int alsZahl(const std::string& text, int ausserhalb) {
    try {
        return vuko::vukoutil::string2Int(text);
    } catch (...) {
        return ausserhalb;
    }
}

// A tax kind outside these values, the -1 of a failed conversion included, leaves the year in
// record 100100 blank.
bool istSteuerartMitJahr(int steuerart) {
    return steuerart == 10 || steuerart == 20 || steuerart == 21 || (steuerart >= 30 && steuerart <= 37) ||
           steuerart == 50 || steuerart == 77 || (steuerart >= 90 && steuerart <= 95);
}

// Name and code of the data kind from the tax-kind number n and the legacy data kind d;
// the first matching row wins.
void ermittleDatenart(int n, const std::string& d, const std::string& testmerker, std::string& name,
                      std::string& code) {
    name = "UNBEKANNT";
    code = "XXXXX";
    if (n == 10) {
        name = "EST";
        code = d == "EB" ? "ESB" : "ESE";
    } else if (n == 20) {
        name = "GEWST";
        code = d == "GB" ? "GSB" : "GSE";
    } else if (n == 21) {
        name = "GEWST";
        code = "GSZ";
    } else if (n == 50) {
        name = "UST";
        code = d == "UB" ? "USE" : "USB";
    } else if (n == 90 || n == 91 || n == 92) {
        name = "FEIN";
        code = "FEIN";
    } else if (d == "UV") {
        name = "StAD\334V";  // StADÜV
        code = "UVV";
    } else if (d == "LA") {
        name = "StAD\334V";  // StADÜV
        code = "LSTA";
    } else if (d == "FT") {
        name = "FT";
        code = "FT";
    } else if (d == "ZD") {
        name = "KFZ";
        code = "KFZD";
    } else if (d == "ZM") {
        name = "ZMDV";
        code = "ZMDV";
    } else if (d == "KV") {
        name = "KV";
        code = "KV";
    } else if (d == "SV") {
        name = "STVER";
        code = "SV";
    } else if (d == "VV") {
        name = vuko::istEchtfall(testmerker, false) ? "USEG" : "USEGT";
        code = "VVAM";
    }
}

// The file-name part of the data file without the longest of its known suffixes.
std::string datenDateiName(const std::string& datenDatei) {
    // The order matters, because a name that ends in the first suffix ends in the other two as
    // well. "a.nds.cry.bes" becomes "a"; with ".bes" tested first it would become "a.nds.cry". The
    // break lets one suffix go at most.
    static const char* const SUFFIXE[] = {".nds.cry.bes", ".cry.bes", ".bes"};
    std::string name = vuko::vukoutil::getOnlyFilenameOfFullFilename(datenDatei);
    for (const char* suffix : SUFFIXE) {
        const std::size_t laenge = std::strlen(suffix);
        if (name.size() >= laenge && name.compare(name.size() - laenge, laenge, suffix) == 0) {
            name.erase(name.size() - laenge);
            break;
        }
    }
    return name;
}

// Declared noreturn, so callers need no return or else branch after it; the code behind such a
// call can rely on its condition.
[[noreturn]] void ungeeigneterDatensatz(const std::string& grund) {
    throw ::VukoException(grund + " MorvexFTinternXML konnte nicht erzeugt werden!", VUKO_XML_FEHLER);
}

// The federal state of the record's tax office. Both text blocks need its short name, of
// 2 to 10 characters (the second block takes it from its third character on, in 8).
vuko::common::Bundesland bundeslandDesFinanzamts(const std::string& finanzamt) {
    if (vuko::vukoutil::trim(finanzamt, " \t\r\n").empty()) {
        ungeeigneterDatensatz("Keine Finanzamtsnummer im Datensatz.");
    }
    const vuko::common::Bundesland land =
        vuko::common::Bundesland::getByLandesNr(vuko::vukoutil::string2Int(finanzamt));
    const std::size_t laenge = land.getKurzName().size();
    // An empty short name is taken as the sign that the number belongs to no known state.
    if (laenge == 0) {
        ungeeigneterDatensatz("Zur Finanzamtsnummer '" + finanzamt + "' ist kein Bundesland bekannt.");
    }
    // The lower bound keeps substr(2) in erzeugeSatz100000 valid, which throws when the start lies
    // behind the end of the text. The upper bound lets the rest fit its 8 places: 10 - 2 = 8.
    if (laenge < 2 || laenge > 10) {
        ungeeigneterDatensatz("Der Kurzname '" + land.getKurzName() + "' des Bundeslands zur Finanzamtsnummer '" +
                              finanzamt + "' hat nicht 2 bis 10 Zeichen.");
    }
    return land;
}

// The path as a message shows it: each control byte as \xNN.
std::string druckbarerPfad(const std::string& pfad) {
    static const char ZIFFERN[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : pfad) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += ZIFFERN[byte >> 4];
            text += ZIFFERN[byte & 0x0F];
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

BeschreibungsDatei::BeschreibungsDatei(const MorvexDatensatzV07& satz, const std::string& ticket,
                                       const std::string& datenDatei) {
    // A path with a NUL inside would open the file named by its part before the NUL.
    if (datenDatei.find('\0') != std::string::npos) {
        throw ::VukoException(
            "Datei " + druckbarerPfad(datenDatei) + " enth\344lt ein NUL-Zeichen und kann nicht ge\366ffnet werden!",
            VUKO_XML_DATEI_NICHT_GEOEFFNET);
    }
    // The data file must be there: record 100000 states its length.
    if (vuko::vukoutil::getFileLength(datenDatei) < 0) {
        throw ::VukoException("Datei " + datenDatei + " konnte nicht ge\366ffnet werden!",
                              VUKO_XML_DATEI_NICHT_GEOEFFNET);  // geöffnet
    }
    initialisiereSatz(satz100000, "100000", "31", "00000704");
    initialisiereSatz(satz100100, "100100", "31", "00000128");
    initialisiereSatz(satz100500, "100500", "30", "00000128");
    initialisiereSatz(satz100600, "100600", "31", "00000640");
    initialisiereSatz(satz100999, "100999", "30", "00000064");
    erzeugeSatz100999(ticket);
    kennung = "ERHTS";
    const bool bds2v = erzeugeSatz100000(satz, ticket, datenDatei);
    erzeugeSatz100100(satz, bds2v);
    erzeugeSatz100500(satz);
    erzeugeSatz100600(satz, datenDatei, bds2v);
}

BeschreibungsDatei::~BeschreibungsDatei() {}

void BeschreibungsDatei::initialisiereSatz(char* satz, const char* id, const char* version, const char* laenge) {
    std::memcpy(satz, id, 6);
    std::memcpy(satz + 6, version, 2);
    std::memcpy(satz + 8, laenge, 8);
    // The length is read back from the head, so the three copies above must come first. For 704
    // the filler covers 688 bytes from position 16 on. A length of 16 or less has no body, and
    // below 16 the unsigned subtraction would wrap round.
    const std::size_t gesamt = satzLaenge(satz);
    if (gesamt >= 17) {
        std::memset(satz + 16, '*', gesamt - 16);
    }
}

std::size_t BeschreibungsDatei::satzLaenge(const char* satz) {
    const int laenge = vuko::vukoutil::string2Int(std::string(satz + 8, 8));
    // Zero and negative numbers become 0, for which schreibe writes no byte of the record.
    return laenge > 0 ? static_cast<std::size_t>(laenge) : 0;
}

void BeschreibungsDatei::erzeugeSatz100999(const std::string& ticket) {
    std::memcpy(satz100999 + 16, "TI01", 4);
    // The 44 blanks reach from position 20 to the record's end at 64 and replace the filler. The
    // ticket then covers up to 32 of them: a longer one is cut, a shorter one keeps blanks behind
    // it.
    std::memset(satz100999 + 20, ' ', 44);
    std::memcpy(satz100999 + 20, ticket.data(), ticket.size() < 32 ? ticket.size() : 32);
}

bool BeschreibungsDatei::erzeugeSatz100000(const MorvexDatensatzV07& satz, const std::string& ticket,
                                           const std::string& datenDatei) {
    const std::string steuerart = feld(satz, 23, 2);
    const int n = vuko::vukoutil::isNumeric(steuerart) ? vuko::vukoutil::string2Int(steuerart) : -99;
    const std::string datenart = feld(satz, 45, 2);
    std::string name;
    std::string code;
    ermittleDatenart(n, datenart, feld(satz, 256, 9), name, code);

    const std::string finanzamt = breitesFeld(satz, 5, 4);
    const vuko::common::Bundesland land = bundeslandDesFinanzamts(finanzamt);
    const std::string lieferant =
        breitesFeld(satz, 87, 45) + breitesFeld(satz, 132, 30) + breitesFeld(satz, 162, 5) + breitesFeld(satz, 167, 29);
    const bool bds2v = vuko::vukoutil::trim(feld(satz, 47, 8), " \t\r\n") == "BDS2-V";

    // First text block: sender and supplier, then the ticket in its last 32 characters.
    std::string block1;
    if (bds2v) {
        block1 = land.getKurzName() + "  (" + finanzamt + ") " + lieferant;
    } else {
        const std::string absender = breitesFeld(satz, 59, 3);
        if ((datenart == "UV" || datenart == "LA") && absender != "   ") {
            block1 = absender + blanks(16);
        } else {
            block1 = "MVX" + blanks(8);
        }
        if (datenart == "ZD") {
            block1 += lieferant;
        }
        block1 += breitesFeld(satz, 275, 80);
    }
    if (block1.size() < 288) {
        block1 += blanks(288 - block1.size());
    }
    block1.replace(256, 32, ticket);

    // Second text block: the state's short name from its third character, the tax office,
    // then the test marker at its end.
    std::string block2 = formatLeft(land.getKurzName().substr(2), 8, " ") + finanzamt;
    block2 += blanks(279 - block2.size());
    const std::string konfiguriert = vuko::vukoutil::Einstellungen().testTestmerker();
    if (!konfiguriert.empty()) {
        block2 += konfiguriert.substr(0, 9);
    } else {
        block2 += feld(satz, 256, 9);
    }

    const long dateiLaenge = vuko::vukoutil::getFileLength(datenDatei);
    const vuko::util::date::VukoDate jetzt;

    kopiere(satz100000, 16, 15, formatLeft(name, 15, " "));
    kopiere(satz100000, 31, 288, block1);
    kopiere(satz100000, 319, 288, block2);
    kopiere(satz100000, 607, 12, formatNumeric(vuko::vukoutil::long2String(dateiLaenge), 12));
    kopiere(satz100000, 619, 5, formatLeft(code, 5, " "));
    kopiere(satz100000, 624, 2, feld(satz, 3, 2));
    kopiere(satz100000, 626, 7, "001CLA0");
    kopiere(satz100000, 633, 14, feld(satz, 68, 14));
    kopiere(satz100000, 647, 14, jetzt.getFormatted("%Y%m%d%H%M%S"));
    kopiere(satz100000, 661, 9, "NNJNNNJJN");
    kopiere(satz100000, 670, 34, blanks(34));
    return bds2v;
}

void BeschreibungsDatei::erzeugeSatz100100(const MorvexDatensatzV07& satz, bool bds2v) {
    const std::string anzahlText = feld(satz, 55, 4);
    // A count that is not numeric is taken as 1.
    const int anzahl = vuko::vukoutil::isNumeric(anzahlText) ? vuko::vukoutil::string2Int(anzahlText) : 1;

    const std::string jahr = feld(satz, 25, 4);
    bool mitJahr = false;
    // For BDS2-V the year itself must lie in 1900 to 2099. Otherwise the tax kind decides and the
    // year's text is not examined. The substitute -1 fails both tests, so an unreadable field
    // gives blanks.
    if (bds2v) {
        const int wert = alsZahl(jahr, -1);
        mitJahr = wert >= 1900 && wert <= 2099;
    } else {
        mitJahr = istSteuerartMitJahr(alsZahl(feld(satz, 23, 2), -1));
    }

    kopiere(satz100100, 16, 12, "MV0100000000");
    kopiere(satz100100, 28, 8, formatNumeric(vuko::vukoutil::int2String(anzahl), 8));
    // getHerstellerId reads this field back to choose the form, so record 100100 has to be built
    // even when the short form leaves it out.
    kopiere(satz100100, 36, 5, feld(satz, 82, 5));
    kopiere(satz100100, 41, 6, mitJahr ? jahr + blanks(2) : blanks(6));
    kopiere(satz100100, 47, 81, blanks(81));
}

void BeschreibungsDatei::erzeugeSatz100500(const MorvexDatensatzV07& satz) {
    // The fields run 16 + 15 = 31, 31 + 2 = 33, 33 + 30 = 63 and 63 + 65 = 128, which leaves no
    // filler in the body.
    kopiere(satz100500, 16, 15, formatLeft("MORVEX", 15, " "));
    kopiere(satz100500, 31, 2, feld(satz, 3, 2));
    kopiere(satz100500, 33, 30, formatNumeric(feld(satz, 82, 5), 30));
    kopiere(satz100500, 63, 65, blanks(65));
}

void BeschreibungsDatei::erzeugeSatz100600(const MorvexDatensatzV07& satz, const std::string& datenDatei, bool bds2v) {
    std::string dateiName = blanks(256);
    if (feld(satz, 45, 2) == "VV") {
        dateiName = formatLeft(datenDateiName(datenDatei).substr(0, 256), 256, " ");
    }
    kopiere(satz100600, 16, 15, formatLeft("MORVEX", 15, " "));
    kopiere(satz100600, 31, 2, feld(satz, 3, 2));
    kopiere(satz100600, 33, 2, bds2v ? "AB" : "SE");
    kopiere(satz100600, 35, 34, "00001" + blanks(17) + "00001" + "00000" + "SQ");
    kopiere(satz100600, 69, 256, dateiName);
    kopiere(satz100600, 325, 256, blanks(256));
    kopiere(satz100600, 581, 29, "01/01" + blanks(10) + "99991231235959");
    kopiere(satz100600, 610, 5, formatLeft(kennung, 5, " "));
    kopiere(satz100600, 615, 25, blanks(25));
}

std::ostream& BeschreibungsDatei::schreibe(std::ostream& out) const {
    const auto schreibeSatz = [&out](const char* satz, std::size_t groesse) {
        const std::size_t laenge = satzLaenge(satz);
        // The smaller of stated length and buffer size is written, so a wrong head cannot make the
        // write run past the array. Zero bytes inside a record are written as well.
        out.write(satz, static_cast<std::streamsize>(laenge < groesse ? laenge : groesse));
    };
    schreibeSatz(satz100000, sizeof satz100000);
    if (verwendeSatz100999()) {
        schreibeSatz(satz100999, sizeof satz100999);
    } else {
        schreibeSatz(satz100100, sizeof satz100100);
        schreibeSatz(satz100500, sizeof satz100500);
        schreibeSatz(satz100600, sizeof satz100600);
    }
    // Comes once after the last record; the records themselves follow each other without a
    // separator.
    out << "\r\n";
    return out;
}

// Works on the finished buffers, not on the source record, and is evaluated anew for each schreibe
// call. Both conditions must hold: the manufacturer is of the ART_3 kind and the data kind is one
// of the five codes.
bool BeschreibungsDatei::verwendeSatz100999() const {
    const SecurityProvider provider(vuko::vukoutil::string2Int(getHerstellerId()));
    const bool art3 = provider.isHersteller(provider.getHerstellerNummer(), SecurityProvider::HERSTELLER_ART_3);
    std::string code = getDatenart();
    // The field is padded to five places, so "ESE  " must lose its blanks before the comparison.
    // An entirely blank field gives npos and becomes an empty text.
    const std::size_t ende = code.find_last_not_of(' ');
    code.erase(ende == std::string::npos ? 0 : ende + 1);
    return art3 && (code == "ESE" || code == "USE" || code == "GSE" || code == "GSZ" || code == "FEIN");
}

std::string BeschreibungsDatei::getHerstellerId() const { return std::string(satz100100 + 36, 5); }

std::string BeschreibungsDatei::getDatenart() const { return std::string(satz100000 + 619, 5); }

// Returned at full width, with the padding and the ticket in its last 32 characters.
std::string BeschreibungsDatei::getErsterTextblock() const { return std::string(satz100000 + 31, 288); }

long BeschreibungsDatei::getDatenDateiLaenge() const {
    // Converts the stated length and does not look at the file again, so later changes to the file
    // do not show here.
    return vuko::vukoutil::string2Long(std::string(satz100000 + 607, 12));
}

}  // namespace morvexftintern
}  // namespace vukoxml
}  // namespace vuko
