#ifndef VUKOXML_READERS_VUKOXMLKAPESTAEXTRACTOR_H
#define VUKOXML_READERS_VUKOXMLKAPESTAEXTRACTOR_H

#include <string>

#include "readers/VukoXmlRouterExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

// Finds the year (and, for a full date, the period) of a KapEStA document.
class VukoXmlKapestaExtractor : public VukoXmlRouterExtractor {
public:
    VukoXmlKapestaExtractor();
    ~VukoXmlKapestaExtractor() override;

    bool finished() const override;
    const std::string& getResult() const override;
    Veranlagungszeitraum getVeranlagungszeitraum() const override;
    void reset() override;
    bool untersucheElementname(const std::string& name) const override;
    bool untersucheElementpfad(const std::string& pfad, const std::string& wert) override;

private:
    std::string result;
    bool fertig;
    Veranlagungszeitraum zeitraum;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
