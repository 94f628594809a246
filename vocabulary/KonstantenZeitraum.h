#ifndef VUKOXML_VOCABULARY_KONSTANTENZEITRAUM_H
#define VUKOXML_VOCABULARY_KONSTANTENZEITRAUM_H

// Period group. One copy per including source file.

#include <string>

namespace vuko {
namespace xml {

const std::string VZ_UNABHAENGIG("VZ_UNABHAENGIG");

}  // namespace xml
}  // namespace vuko

#endif
