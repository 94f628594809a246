/*
 * Builds advance-return documents as strings from nested pieces: the return's content goes into a
 * tax case, that into an Anmeldungssteuern element, that into a block and that into the document.
 * Each piece has defaults that fit together, so dokument() alone gives a document that is read
 * without findings. A test changes one piece and passes the result outward through the enclosing
 * functions. Values are inserted as they are, without escaping, which lets tests plant extra
 * elements or unfit content.
 */
#ifndef VUKOXML_TESTS_READERS_ANMST_ANMSTTESTDOKUMENT_H
#define VUKOXML_TESTS_READERS_ANMST_ANMSTTESTDOKUMENT_H

// Pieces of advance-return filing documents for the reader tests.

#include <string>
#include <vector>

namespace anmst_test {

// The datenart has to match the art attribute given to anmeldung(): a UStVA header over an LStA
// return draws finding 150. The manufacturer number is also what the start of a Kz09 is compared
// with.
inline std::string transferHeader(const std::string& verfahren = "MorvexAnmeldung",
                                  const std::string& datenart = "UStVA", const std::string& herstellerId = "74931",
                                  const std::string& testmerker = "700000004") {
    return "<TransferHeader version=\"8\"><Verfahren>" + verfahren + "</Verfahren><DatenArt>" + datenart +
           "</DatenArt><Vorgang>send-Auth</Vorgang><Testmerker>" + testmerker + "</Testmerker><HerstellerID>" +
           herstellerId +
           "</HerstellerID><DatenLieferant>Powered by VUkO</DatenLieferant><Datei><Verschluesselung>PKCS#7v1.5"
           "</Verschluesselung><Kompression>GZIP</Kompression><DatenGroesse>1</DatenGroesse><TransportSchluessel/>"
           "</Datei></TransferHeader>";
}

// The default fits the default tax number, which begins with the same four digits 9198. A tax
// number beginning with 9199 under this recipient draws finding 80.
inline std::string nutzdatenHeader(const std::string& empfaenger = "9198") {
    return "<NutzdatenHeader version=\"10\"><NutzdatenTicket>42</NutzdatenTicket><Empfaenger id=\"F\">" + empfaenger +
           "</Empfaenger><Hersteller><ProduktName>VUkO</ProduktName><ProduktVersion>1.0</ProduktVersion></Hersteller>"
           "</NutzdatenHeader>";
}

// The default holds the four parts that the reader asks for. Leaving out Strasse and PLZ, for
// example, gives two findings.
inline std::string lieferant(
    const std::string& inhalt = "<Name>Lieferant</Name><Strasse>Weg 1</Strasse><PLZ>80331</PLZ><Ort>Stadt</Ort>") {
    return "<DatenLieferant>" + inhalt + "</DatenLieferant>";
}

inline std::string art(const std::string& inhalt, const std::string& element = "Umsatzsteuervoranmeldung") {
    return "<" + element + ">" + inhalt + "</" + element + ">";
}

// The kennzahlen text comes last, behind the identity elements. It may hold any elements, so a
// caller can also use it to repeat one of those.
inline std::string faelle(const std::string& kennzahlen = "<Kz81>12500</Kz81>", const std::string& zeitraum = "07",
                          const std::string& element = "Umsatzsteuervoranmeldung",
                          const std::string& steuernummer = "9198011310010") {
    return art("<Jahr>2011</Jahr><Zeitraum>" + zeitraum + "</Zeitraum><Steuernummer>" + steuernummer +
                   "</Steuernummer>" + kennzahlen,
               element);
}

inline std::string steuerfall(const std::string& inhalt = faelle()) {
    return "<Steuerfall>" + inhalt + "</Steuerfall>";
}

// The date is expected as eight digits, year first. One written with dots makes the block faulty.
inline std::string anmeldung(const std::string& steuerfallText = steuerfall(), const std::string& artAttr = "UStVA",
                             const std::string& lieferantText = lieferant(), const std::string& datum = "20110810") {
    return "<Anmeldungssteuern art=\"" + artAttr + "\" version=\"201102\">" + lieferantText + "<Erstellungsdatum>" +
           datum + "</Erstellungsdatum>" + steuerfallText + "</Anmeldungssteuern>";
}

inline std::string block(const std::string& nutzdaten = anmeldung(), const std::string& empfaenger = "9198") {
    return "<Nutzdatenblock>" + nutzdatenHeader(empfaenger) + "<Nutzdaten>" + nutzdaten +
           "</Nutzdaten></Nutzdatenblock>";
}

// The declared encoding is part of what is tested, because the reader refuses a document that
// declares UTF-8 or nothing.
inline std::string dokument(const std::string& datenteilInhalt = block(),
                            const std::string& header = transferHeader()) {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<Morvex xmlns=\"urn:morvex:filing\">" + header +
           "<DatenTeil>" + datenteilInhalt + "</DatenTeil></Morvex>";
}

}  // namespace anmst_test

#endif
