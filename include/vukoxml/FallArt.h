#ifndef VUKOXML_FALLART_H
#define VUKOXML_FALLART_H

#include <set>
#include <string>
#include <vector>

#include "vukoxml/XmlVukoObject.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// One kind of tax case (Fallart number, Unterfallart, Datenart, Verfahren, XML Datenart,
// short code) and, as static members, the registry of the 30 kinds the library knows.
// The registry is filled once, on first use, behind a plain flag set just before the fill:
// the fill constructs entries whose constructors test the same flag.
class VUKOXML_EXPORT FallArt : public XmlVukoObject {
public:
    // Numeric case kinds, only as the argument of getCanBeBescheid. Not the basis ::Unterfallart.
    enum Unterfallart {
        UFA_10 = 10,
        UFA_12 = 12,
        UFA_13 = 13,
        UFA_20 = 20,
        UFA_21 = 21,
        UFA_30 = 30,
        UFA_31 = 31,
        UFA_32 = 32,
        UFA_33 = 33,
        UFA_39 = 39,
        UFA_50 = 50,
        UFA_56 = 56,
        UFA_57 = 57,
        UFA_58 = 58,
        UFA_64 = 64,
        UFA_77 = 77,
        UFA_90 = 90,
        UFA_95 = 95
    };

    // The null entry: Fallart -1, empty Unterfallart, "invalid" texts.
    FallArt();
    // Registry constructor; note the XML Datenart comes before the Verfahren.
    FallArt(const std::string& unterfallartText, const std::string& datenartText, const std::string& xmlDatenartText,
            const std::string& verfahrenText, const std::string& kuerzelText, bool flagArgument);
    FallArt(const FallArt& source);
    // Same texts, Fallart -1, the given flag.
    FallArt(const FallArt& source, bool flagArgument);
    FallArt& operator=(const FallArt& other) = default;
    ~FallArt() override;

    static bool& initialized();
    static std::vector<FallArt>& unterfallarten();
    static std::set<std::string>& bescheidarten();
    static void init();
    static void staticInit();
    static void fillUnterfallArten();

    // First entry whose Unterfallart (resp. XML Datenart) equals the text ignoring case;
    // throws ::VukoException 610301001 when there is none.
    static const FallArt& createFallArt(const std::string& unterfallartText);
    static const FallArt& createFallArtFromXmlart(const std::string& xmlDatenartText);
    static bool isValidUnterfallArt(const std::string& text);
    static bool isValidXmldatenart(const std::string& text);
    // "[(10 , ESt)(12 , EStbeschraenkt)...]"; never fills the registry.
    static std::string validUnterfallartenAsString();
    static const FallArt& getNull();
    static bool getCanBeBescheid(FallArt::Unterfallart kind);

    const std::string& getUnterfallartAsString() const { return unterfallart; }
    long getUnterfallartAsInt() const;
    std::string getFallartAsString() const;
    // "(Fallart: <n>,<Unterfallart>)"
    std::string toString() const override;
    const std::string& getDatenart() const { return datenart; }
    const std::string& getVerfahren() const { return verfahren; }
    const std::string& getXmlDatenart() const { return xmlDatenart; }
    const std::string& getKuerzel() const { return kuerzel; }

    int fallart;
    std::string unterfallart;
    std::string datenart;
    std::string verfahren;
    std::string xmlDatenart;
    std::string kuerzel;
    bool flag;
};

}  // namespace xml
}  // namespace vuko

#endif
