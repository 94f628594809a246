/*
 * Declares an extractor that replaces each virtual method of its base and adds no fields, so an
 * instance has no state that changes between documents.
 */
#ifndef VUKOXML_READERS_VUKOXMLDATENABHOLUNGSEXTRACTOR_H
#define VUKOXML_READERS_VUKOXMLDATENABHOLUNGSEXTRACTOR_H

#include <string>

#include "readers/VukoXmlRouterExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

// Data-collection documents have no period: finished at once.
class VukoXmlDatenabholungsExtractor : public VukoXmlRouterExtractor {
public:
    VukoXmlDatenabholungsExtractor();
    ~VukoXmlDatenabholungsExtractor() override;

    bool finished() const override;
    const std::string& getResult() const override;
    // Overridden because the base would parse the result text by "YYYY", and this result is not
    // taken from a year element.
    Veranlagungszeitraum getVeranlagungszeitraum() const override;
    void reset() override;
    bool untersucheElementname(const std::string& name) const override;
    bool untersucheElementpfad(const std::string& pfad, const std::string& wert) override;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
