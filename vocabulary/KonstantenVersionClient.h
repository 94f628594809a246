#ifndef VUKOXML_VOCABULARY_KONSTANTENVERSIONCLIENT_H
#define VUKOXML_VOCABULARY_KONSTANTENVERSIONCLIENT_H

// Client-version group. Namespace-scope const objects: every source file that includes
// this header holds its own copy, built from literals at load time.

#include <string>

namespace vuko {
namespace xml {

const std::string VERSIONCLIENT_LEER;
const std::string VERSIONCLIENT_NICHT_ANGEGEBEN("VERSIONCLIENT_NICHT_ANGEGEBEN");

}  // namespace xml
}  // namespace vuko

#endif
