#ifndef VUKOXML_READERS_VUKOXMLROUTEREXTRACTOR_H
#define VUKOXML_READERS_VUKOXMLROUTEREXTRACTOR_H

#include <string>
#include <vector>

#include "vukobasis/Veranlagungszeitraum.h"

namespace vuko {
namespace xml {
namespace reader {

// Watches a fixed list of element paths ("/Morvex[1]/TransferHeader[1]/DatenArt[1]") and
// turns the values offered there into a result text and a tax period.
class VukoXmlRouterExtractor {
public:
    VukoXmlRouterExtractor();
    explicit VukoXmlRouterExtractor(const std::vector<std::string>& pfade);
    virtual ~VukoXmlRouterExtractor();

    virtual bool finished() const = 0;
    virtual const std::string& getResult() const = 0;
    // The result read by "YYYY"; a result that does not fit comes back with the error flag 1.
    virtual Veranlagungszeitraum getVeranlagungszeitraum() const;
    virtual void reset() = 0;
    virtual bool untersucheElementname(const std::string& name) const = 0;
    // Offers the value found at a path; returns finished() afterwards.
    virtual bool untersucheElementpfad(const std::string& pfad, const std::string& wert) = 0;

protected:
    // A period of the text by the format; the error flag is 1 when the text does not fit.
    static Veranlagungszeitraum parseZeitraum(const std::string& text, const char* format);

    std::vector<std::string> pfade;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
