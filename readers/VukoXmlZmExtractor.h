#ifndef VUKOXML_READERS_VUKOXMLZMEXTRACTOR_H
#define VUKOXML_READERS_VUKOXMLZMEXTRACTOR_H

#include <string>

#include "readers/VukoXmlRouterExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

// Finds the period of a ZM document: first its quart, then its jahr.
class VukoXmlZmExtractor : public VukoXmlRouterExtractor {
public:
    VukoXmlZmExtractor();
    ~VukoXmlZmExtractor() override;

    bool finished() const override;
    const std::string& getResult() const override;
    Veranlagungszeitraum getVeranlagungszeitraum() const override;
    void reset() override;
    bool untersucheElementname(const std::string& name) const override;
    bool untersucheElementpfad(const std::string& pfad, const std::string& wert) override;

private:
    std::string jahr;
    int gefunden;
    int quartal;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
