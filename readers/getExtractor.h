#ifndef VUKOXML_READERS_GETEXTRACTOR_H
#define VUKOXML_READERS_GETEXTRACTOR_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "readers/VukoXmlRouterExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

// A new extractor for the word "Datenart" (the data-kind extractor) or for the period of a
// data kind; an empty pointer for any other text.
boost::shared_ptr<VukoXmlRouterExtractor> getExtractor(const std::string& datenart);

}  // namespace reader
}  // namespace xml
}  // namespace vuko

#endif
