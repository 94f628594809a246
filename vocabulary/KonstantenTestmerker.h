#ifndef VUKOXML_VOCABULARY_KONSTANTENTESTMERKER_H
#define VUKOXML_VOCABULARY_KONSTANTENTESTMERKER_H

// Test-marker group; brings the client-version group with it, built before it.
// One copy per including source file.

#include <string>

#include "vocabulary/KonstantenVersionClient.h"

namespace vuko {
namespace xml {

const std::string TESTMERKER_ECHTFALL("000000000");
const std::string NEUN_LEERZEICHEN("         ");
const std::string WERT_00200("00200");

}  // namespace xml
}  // namespace vuko

#endif
