#ifndef VUKOXML_READERS_VUKOXMLDATENARTEXTRACTOR_H
#define VUKOXML_READERS_VUKOXMLDATENARTEXTRACTOR_H

#include <string>

#include "readers/VukoXmlRouterExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

// Finds the data kind in the transfer header's DatenArt.
class VukoXmlDatenartExtractor : public VukoXmlRouterExtractor {
public:
    VukoXmlDatenartExtractor();
    ~VukoXmlDatenartExtractor() override;

    bool finished() const override;
    const std::string& getResult() const override;
    void reset() override;
    bool untersucheElementname(const std::string& name) const override;
    bool untersucheElementpfad(const std::string& pfad, const std::string& wert) override;

private:
    std::string result;
    bool fertig;
};

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
